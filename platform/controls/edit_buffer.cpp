// Editing operations of the single-line edit control's text; see edit_buffer.h.
#include "platform/controls/edit_buffer.h"

#include <algorithm>

namespace platform {

// With nothing selected, both ends equal the caret, so the result is an empty string.
std::string EditBuffer::SelectedText() const {
    return text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// No fit predicate is asked here, so the text can be wider than the box. Caret and anchor must go
// back to 0 because their old indexes could lie beyond the end of a shorter text.
void EditBuffer::SetText(std::string_view newText) {
    text = SingleLinePart(newText);
    caret = 0;
    anchor = 0;
}

std::size_t EditBuffer::Insert(std::string_view insertion, const FitsPredicate& fits) {
    const std::string insertable = SingleLinePart(insertion);
    const std::string before = text.substr(0, SelectionStart());
    const std::string after = text.substr(SelectionEnd());
    // Widths only grow as characters are added, so the first prefix that does not fit ends the
    // search; a paste thus costs one measurement per character kept.
    std::size_t kept = 0;
    // The candidate includes the text behind the selection, so the tail counts towards the fit.
    // With "abcd", "bc" selected, "XYZ" inserted and room for four characters, "aXd" and "aXYd"
    // pass and "aXYZd" fails: two are kept and the caret lands at 3.
    while (kept < insertable.size()) {
        const std::string candidate = before + insertable.substr(0, kept + 1) + after;
        if (!fits(candidate)) break;
        ++kept;
    }
    // An insertion with nothing insertable in it ends here too, so inserting an empty text does
    // not delete the selection.
    if (kept == 0) return 0;
    text = before + insertable.substr(0, kept) + after;
    caret = before.size() + kept;
    anchor = caret;
    return kept;
}

bool EditBuffer::DeleteSelection() {
    if (!HasSelection()) return false;
    const std::size_t start = SelectionStart();
    text.erase(start, SelectionEnd() - start);
    caret = start;
    anchor = start;
    return true;
}

bool EditBuffer::DeleteBackward() {
    if (DeleteSelection()) return true;
    if (caret == 0) return false;
    text.erase(caret - 1, 1);
    --caret;
    anchor = caret;
    return true;
}

bool EditBuffer::DeleteForward() {
    if (DeleteSelection()) return true;
    if (caret == text.size()) return false;
    text.erase(caret, 1);
    // The anchor needs no update: with no selection it equals the caret, and neither moves.
    return true;
}

void EditBuffer::MoveTo(std::size_t position, bool extend) {
    caret = std::min(position, text.size());
    if (!extend) anchor = caret;
}

void EditBuffer::MoveLeft(bool extend) {
    if (!extend && HasSelection()) {
        MoveTo(SelectionStart(), false);
        return;
    }
    // The test for 0 is needed because the index is unsigned: 0 - 1 would wrap to a huge value,
    // which MoveTo would clamp to the end of the text. MoveRight can rely on that clamp alone.
    MoveTo(caret == 0 ? 0 : caret - 1, extend);
}

void EditBuffer::MoveRight(bool extend) {
    if (!extend && HasSelection()) {
        MoveTo(SelectionEnd(), false);
        return;
    }
    MoveTo(caret + 1, extend);
}

void EditBuffer::SelectAll() {
    anchor = 0;
    caret = text.size();
}

std::string SingleLinePart(std::string_view text) {
    std::string result;
    for (const char character : text) {
        if (character == '\r' || character == '\n') break;
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // dropped as control characters. Tabs are dropped, not replaced: "a\tb\r\nc" gives "ab".
        if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F) continue;
        result += character;
    }
    return result;
}

}  // namespace platform
