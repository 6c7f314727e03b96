// Decoding and describing session scripts. Every byte string is a valid script: an action whose
// operands are cut off by the end is dropped, and every operand is taken modulo its range.
#include "fuzz/session/session_script.h"

#include <array>
#include <cstdio>
#include <optional>

#include "classic/user.h"

namespace session_fuzz {
namespace {

constexpr WPARAM VK_OEM_MINUS_KEY = 0xBD;
constexpr WPARAM VK_OEM_PERIOD_KEY = 0xBE;

// Digits, the letters of the clipboard keys and a few others, the editing and moving keys, the
// keys that end or leave a box, and the modifiers themselves (for holding them down).
constexpr std::array<KeyStroke, 37> KEYS = {{
    {'0', '0', ')', "0"},
    {'1', '1', '!', "1"},
    {'2', '2', '@', "2"},
    {'3', '3', '#', "3"},
    {'4', '4', '$', "4"},
    {'5', '5', '%', "5"},
    {'6', '6', '^', "6"},
    {'7', '7', '&', "7"},
    {'8', '8', '*', "8"},
    {'9', '9', '(', "9"},
    {'A', 'a', 'A', "A"},
    {'C', 'c', 'C', "C"},
    {'V', 'v', 'V', "V"},
    {'X', 'x', 'X', "X"},
    {'Z', 'z', 'Z', "Z"},
    {'E', 'e', 'E', "E"},
    {'Q', 'q', 'Q', "Q"},
    {VK_OEM_MINUS_KEY, '-', '_', "Minus"},
    {VK_OEM_PERIOD_KEY, '.', '>', "Period"},
    {VK_BACK, '\b', '\b', "Backspace"},
    {VK_DELETE, 0, 0, "Delete"},
    {VK_LEFT, 0, 0, "Left"},
    {VK_RIGHT, 0, 0, "Right"},
    {VK_UP, 0, 0, "Up"},
    {VK_DOWN, 0, 0, "Down"},
    {VK_HOME, 0, 0, "Home"},
    {VK_END, 0, 0, "End"},
    {VK_RETURN, '\r', '\r', "Return"},
    {VK_RETURN, '\r', '\r', "Return"},
    {VK_ESCAPE, '\x1b', '\x1b', "Escape"},
    {VK_SPACE, ' ', ' ', "Space"},
    {VK_SPACE, ' ', ' ', "Space"},
    {VK_TAB, '\t', '\t', "Tab"},
    {VK_SHIFT, 0, 0, "Shift"},
    {VK_CONTROL, 0, 0, "Ctrl"},
    {VK_BACK, '\b', '\b', "Backspace"},
    {VK_DELETE, 0, 0, "Delete"},
}};

// Typed texts are shorter than this: 0 to 63 bytes.
constexpr std::size_t SHORT_TEXT = 64;
// A paste length byte from here up stands for a long text; smaller ones are the length itself.
constexpr std::size_t LONG_PASTE_MARK = 192;
constexpr std::size_t LONG_PASTE_UNIT = 256;

// A cursor over the script's bytes. It never moves past the end, which keeps the subtraction in
// Bytes from wrapping below zero.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    bool AtEnd() const { return next >= bytes.size(); }
    // Running out is reported as an empty optional, so that a real zero byte stays distinct from
    // the end.
    std::optional<std::uint8_t> Byte() {
        if (AtEnd()) return std::nullopt;
        return bytes[next++];
    }
    // All or nothing: when too few bytes remain, none are taken and the cursor stays. A count of 0
    // succeeds with an empty string.
    std::optional<std::string> Bytes(std::size_t count) {
        if (bytes.size() - next < count) return std::nullopt;
        std::string taken(reinterpret_cast<const char*>(bytes.data() + next), count);
        next += count;
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t next = 0;
};

// The lower four bits of place give one coordinate and the upper four the other, each 0 to 15:
// 0xA3 gives 3 and 10.
Spot SpotFrom(std::uint8_t aim, std::uint8_t place) {
    return Spot{static_cast<Aim>(aim % 8), place & 0x0F, place >> 4};
}

// The variant is 0 to 15, and the width of each range sets how often a gesture comes up: six for
// moves, four for clicks, one each for the cases 10 to 13, two for drags.
Gesture GestureFor(int variant) {
    if (variant <= 5) return Gesture::Move;
    if (variant <= 9) return Gesture::Click;
    switch (variant) {
    case 10: return Gesture::Press;
    case 11: return Gesture::Release;
    case 12: return Gesture::DoubleClick;
    case 13: return Gesture::RightClick;
    default: return Gesture::Drag;
    }
}

bool DecodeMouse(Reader& reader, int variant, Action& action) {
    action.gesture = GestureFor(variant);
    // Both operands are read before either is tested; a missing one fails the action, and
    // DecodeAction throws away what was filled in so far.
    const auto aim = reader.Byte();
    const auto place = reader.Byte();
    if (!aim || !place) return false;
    action.spot = SpotFrom(*aim, *place);
    // Only a drag has a second spot, so it takes four operand bytes where the other gestures take
    // two.
    if (action.gesture != Gesture::Drag) return true;
    const auto endAim = reader.Byte();
    const auto endPlace = reader.Byte();
    if (!endAim || !endPlace) return false;
    action.dragEnd = SpotFrom(*endAim, *endPlace);
    return true;
}

bool DecodeKey(Reader& reader, int variant, Action& action) {
    const auto key = reader.Byte();
    if (!key) return false;
    // Keys listed twice in the table come up twice as often. With 37 entries, byte 37 wraps to the
    // first, and 255 gives entry 33, Shift. Adding or moving entries changes what stored scripts
    // mean.
    action.key = KEYS[*key % KEYS.size()];
    // The two low bits of the variant are the modifiers and the two high bits the part. Variant 9,
    // binary 1001, is Shift with the key going down only; high parts 0 and 1 both mean a full
    // stroke.
    action.shift = (variant & 1) != 0;
    action.control = (variant & 2) != 0;
    const int part = variant >> 2;
    action.part = part == 2 ? KeyPart::DownOnly : part == 3 ? KeyPart::UpOnly : KeyPart::Stroke;
    return true;
}

bool DecodeText(Reader& reader, Action& action) {
    const auto length = reader.Byte();
    if (!length) return false;
    // A length byte of 70 takes 6 bytes, and one of 64 gives an empty text, which is still a valid
    // action.
    auto text = reader.Bytes(*length % SHORT_TEXT);
    if (!text) return false;
    action.text = std::move(*text);
    return true;
}

// Short texts are given whole; long ones as a pattern repeated to a multiple of 256 bytes.
bool DecodePaste(Reader& reader, int variant, Action& action) {
    // Twelve of the sixteen variants paste at once; the other four only fill the clipboard.
    action.pasteUse = variant < 12 ? PasteUse::PasteNow : PasteUse::ClipboardOnly;
    const auto length = reader.Byte();
    if (!length) return false;
    // Up to 191 bytes are read as they stand.
    if (*length < LONG_PASTE_MARK) {
        auto text = reader.Bytes(*length);
        if (!text) return false;
        action.text = std::move(*text);
        return true;
    }
    // A length byte of 192 gives 256 bytes and 255 gives 64 * 256 = 16,384, so a few script bytes
    // can make a very long paste.
    const std::size_t size = (*length - LONG_PASTE_MARK + 1) * LONG_PASTE_UNIT;
    const auto patternLength = reader.Byte();
    if (!patternLength) return false;
    // The pattern has 1 to 8 bytes, never 0, which the remainder in the loop below relies on.
    const auto pattern = reader.Bytes(*patternLength % 8 + 1);
    if (!pattern) return false;
    action.text.reserve(size);
    // The text's growing size serves as the index, so the pattern starts over each time it is used
    // up and may be cut at the end: "abc" filled to 256 bytes ends in "a".
    while (action.text.size() < size)
        action.text += (*pattern)[action.text.size() % pattern->size()];
    return true;
}

bool DecodeAdvance(Reader& reader, Action& action) {
    const auto low = reader.Byte();
    const auto high = reader.Byte();
    if (!low || !high) return false;
    // The low byte comes first, so F4 01 makes 500 before the remainder is taken. The + 1 lets the
    // longest advance itself come up.
    action.milliseconds =
        (static_cast<std::uint32_t>(*high) << 8 | *low) % (LONGEST_ADVANCE_MS + 1);
    return true;
}

// One opcode byte holds the kind of action in its low half and a variant in its high half. 0xA5
// has selector 5, a key, and variant 10, which DecodeKey reads as Ctrl with the key going down
// only.
std::optional<Action> DecodeAction(Reader& reader) {
    const auto opcode = reader.Byte();
    if (!opcode) return std::nullopt;
    const int selector = *opcode & 0x0F;
    const int variant = *opcode >> 4;
    Action action;
    bool complete = true;
    // The selector ranges weight the kinds: of sixteen values, five are mouse actions, three keys,
    // two texts, one a paste, three advances, and one each a second start and a close request.
    if (selector <= 4) {
        action.kind = ActionKind::Mouse;
        complete = DecodeMouse(reader, variant, action);
    } else if (selector <= 7) {
        action.kind = ActionKind::Key;
        complete = DecodeKey(reader, variant, action);
    } else if (selector <= 9) {
        action.kind = ActionKind::Text;
        complete = DecodeText(reader, action);
    } else if (selector == 10) {
        action.kind = ActionKind::Paste;
        complete = DecodePaste(reader, variant, action);
    } else if (selector <= 13) {
        action.kind = ActionKind::Advance;
        complete = DecodeAdvance(reader, action);
    } else if (selector == 14) {
        // This kind and the close request take no operands, so they are complete with the opcode
        // alone.
        action.kind = ActionKind::SecondStart;
        action.secondStart =
            variant % 2 == 0 ? SecondStartWay::InThisProcess : SecondStartWay::RaiseRequest;
    } else {
        action.kind = ActionKind::CloseRequest;
        action.closeTarget = variant % 2 == 0 ? CloseTarget::MainWindow : CloseTarget::FrontWindow;
    }
    // A cut-off action looks the same to the caller as the end of the script; both stop the
    // decoding.
    if (!complete) return std::nullopt;
    return action;
}

const char* AimName(Aim aim) {
    switch (aim) {
    case Aim::EditBox: return "the edit box";
    case Aim::Plot: return "Plot";
    case Aim::Close: return "Close";
    case Aim::Chart: return "the chart";
    case Aim::BoxOk: return "the box's OK";
    case Aim::BoxCaption: return "the box's caption";
    case Aim::MainWindow: return "the main window";
    default: return "the screen";
    }
}

const char* GestureName(Gesture gesture) {
    switch (gesture) {
    case Gesture::Move: return "move to";
    case Gesture::Click: return "click";
    case Gesture::Press: return "press on";
    case Gesture::Release: return "release on";
    case Gesture::DoubleClick: return "double-click";
    case Gesture::RightClick: return "right-click";
    default: return "drag from";
    }
}

std::string SpotText(const Spot& spot) {
    return std::string(AimName(spot.aim)) + " at " + std::to_string(spot.column) + "," +
           std::to_string(spot.row);
}

// Printable characters as they are, the others as \xNN; long texts shortened in the middle.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    const auto append = [&](char character) {
        // Through unsigned char, so that bytes from 0x80 up stay positive and print as two hex
        // digits.
        const auto code = static_cast<unsigned char>(character);
        // The quote and the backslash are escaped too, so that a backslash in the output always
        // starts an escape.
        if (code >= 0x20 && code < 0x7F && character != '"' && character != '\\') {
            quoted += character;
            return;
        }
        // An escape is four characters and a terminator, well within the buffer.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
        quoted += escaped;
    };
    if (text.size() <= 80) {
        for (char character : text) append(character);
    } else {
        // The first 32 and the last 16 bytes are shown; a text gets here only above 80 bytes, so
        // the two parts cannot overlap.
        for (std::size_t i = 0; i < 32; ++i) append(text[i]);
        quoted += "...";
        for (std::size_t i = text.size() - 16; i < text.size(); ++i) append(text[i]);
    }
    quoted += "\"";
    // The size counts raw bytes, not the escaped characters shown.
    if (text.size() > 80) quoted += " (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

std::string KeyText(const Action& action) {
    std::string text;
    if (action.control) text += "Ctrl+";
    if (action.shift) text += "Shift+";
    text += action.key.name;
    if (action.part == KeyPart::DownOnly) text += " down";
    if (action.part == KeyPart::UpOnly) text += " up";
    return "key " + text;
}

}  // namespace

std::vector<Action> DecodeScript(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    std::vector<Action> actions;
    // Stops at the first action that cannot be completed or at the length limit, and ignores any
    // bytes after that; no bytes give an empty script.
    while (actions.size() < LONGEST_SCRIPT) {
        auto action = DecodeAction(reader);
        if (!action) break;
        actions.push_back(std::move(*action));
    }
    return actions;
}

// The wording goes into the failure messages of SessionRules as well as into DescribeScript's
// list.
std::string DescribeAction(const Action& action) {
    switch (action.kind) {
    case ActionKind::Mouse: {
        std::string text = std::string(GestureName(action.gesture)) + " " + SpotText(action.spot);
        if (action.gesture == Gesture::Drag) text += " to " + SpotText(action.dragEnd);
        return text;
    }
    case ActionKind::Key: return KeyText(action);
    case ActionKind::Text: return "type " + Quoted(action.text);
    case ActionKind::Paste:
        return (action.pasteUse == PasteUse::PasteNow ? "paste " : "put on the clipboard ") +
               Quoted(action.text);
    case ActionKind::Advance: return "advance " + std::to_string(action.milliseconds) + " ms";
    case ActionKind::SecondStart:
        return action.secondStart == SecondStartWay::InThisProcess
                   ? "start the program again"
                   : "raise request from a second start";
    default:
        return action.closeTarget == CloseTarget::MainWindow ? "close request to the main window"
                                                             : "close request to the front window";
    }
}

std::string DescribeScript(const std::vector<Action>& actions, std::size_t last) {
    std::string text;
    for (std::size_t i = 0; i < actions.size() && i <= last; ++i) {
        text += "  " + std::to_string(i + 1) + ". " + DescribeAction(actions[i]) + "\n";
    }
    return text;
}

}  // namespace session_fuzz
