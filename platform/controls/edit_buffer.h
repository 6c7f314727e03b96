// The text of a single-line edit control with its caret and selection, apart from any window:
// the edit window procedure turns keys and clicks into these operations and paints the result.
//
// Positions are character indexes, 0 before the first character and Text().size() after the last.
// The selection runs between the anchor and the caret, in either order. Whether a text fits the
// control is the window's question, asked through the predicate the inserting calls take; this
// class measures nothing itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class EditBuffer {
public:
    // Whether the whole text, as it would stand after an edit, may be kept.
    using FitsPredicate = std::function<bool(std::string_view text)>;

    const std::string& Text() const { return text; }
    std::size_t Caret() const { return caret; }
    std::size_t Anchor() const { return anchor; }
    std::size_t SelectionStart() const { return caret < anchor ? caret : anchor; }
    std::size_t SelectionEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    std::string SelectedText() const;

    // Replaces the whole text; the caret goes to the start with nothing selected.
    void SetText(std::string_view newText);

    // Puts the longest prefix of the insertion's single-line part that fits in place of the
    // selection (or at the caret) and moves the caret behind it. When not even one character
    // fits, nothing changes, the selection included. Returns how many characters went in.
    std::size_t Insert(std::string_view insertion, const FitsPredicate& fits);
    // Removes the selection, or else the character before (Backward) or after (Forward) the caret.
    bool DeleteBackward();
    bool DeleteForward();
    bool DeleteSelection();

    // Moves the caret; with extend the anchor stays, so the selection grows or shrinks.
    void MoveTo(std::size_t position, bool extend);
    // Left and Right without extend first collapse a selection to its near edge.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend) { MoveTo(0, extend); }
    void MoveEnd(bool extend) { MoveTo(text.size(), extend); }
    void SelectAll();

private:
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
};

// What a single-line control takes of a text put into it: everything up to the first line
// break, without other control characters.
std::string SingleLinePart(std::string_view text);

}  // namespace platform
