# Keeps only the paragraph marks of a man page that begin a paragraph. scdoc writes a mark
# before and after every heading and for every blank line, and mandoc (like lintian) warns of
# each mark before a heading or a block's end, right after a heading, or after another mark, as
# an empty paragraph.
# Used by packaging/CMakeLists.txt between scdoc and the page; changes no text.
/^\.P$/ {
    if (!afterHeading) pending = 1
    next
}
/^\.(SH|SS|TH)( |$)/ {
    pending = 0
    afterHeading = 1
    print
    next
}
# A mark at the end of an indented block goes after the block's end instead, where it begins the
# next entry with the same space before it.
/^\.RE( |$)/ {
    print
    next
}
{
    if (pending) print ".P"
    pending = 0
    afterHeading = 0
    print
}
