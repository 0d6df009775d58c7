#include "console/keys.h"

#include <cstring>
#include <string>

#include "console/screen_text.h"

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longest escape sequence kept whole; the rest of a longer one is skipped.
constexpr std::size_t kLongestSequence = 32;

// PC scan codes of the keys that have no character.
constexpr unsigned char kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                        kPageUp = 73, kPageDown = 81, kInsert = 82, kDelete = 83;
constexpr unsigned char kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                        kF8 = 66, kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr unsigned char kShiftTab = 15, kKeypadCentre = 76, kKeypadEnter = 28;

// First codes: 224 for the separate cursor block, 0 for the other keys without a character.
constexpr unsigned char kCursorBlock = 224, kExtended = 0;

// Every sequence known by name, one key per row. The cursor block comes in xterm's normal
// (ESC [) and application (ESC O) forms and rxvt's Shift (lower-case final) and Ctrl
// forms; modifier parameters are dropped before the lookup, so ESC [ 1 ; 5 A is Up.
constexpr KeySequence kKeySequences[] = {
    {"\x1b[A", kCursorBlock, kUp},          // Up
    {"\x1bOA", kCursorBlock, kUp},          // Up, application mode
    {"\x1b[a", kCursorBlock, kUp},          // Shift+Up, rxvt
    {"\x1bOa", kCursorBlock, kUp},          // Ctrl+Up, rxvt
    {"\x1b[B", kCursorBlock, kDown},        // Down
    {"\x1bOB", kCursorBlock, kDown},        // Down, application mode
    {"\x1b[b", kCursorBlock, kDown},        // Shift+Down, rxvt
    {"\x1bOb", kCursorBlock, kDown},        // Ctrl+Down, rxvt
    {"\x1b[C", kCursorBlock, kRight},       // Right
    {"\x1bOC", kCursorBlock, kRight},       // Right, application mode
    {"\x1b[c", kCursorBlock, kRight},       // Shift+Right, rxvt
    {"\x1bOc", kCursorBlock, kRight},       // Ctrl+Right, rxvt
    {"\x1b[D", kCursorBlock, kLeft},        // Left
    {"\x1bOD", kCursorBlock, kLeft},        // Left, application mode
    {"\x1b[d", kCursorBlock, kLeft},        // Shift+Left, rxvt
    {"\x1bOd", kCursorBlock, kLeft},        // Ctrl+Left, rxvt
    {"\x1b[H", kCursorBlock, kHome},        // Home, xterm
    {"\x1bOH", kCursorBlock, kHome},        // Home, application mode
    {"\x1b[1~", kCursorBlock, kHome},       // Home, VT220 and Linux console
    {"\x1b[7~", kCursorBlock, kHome},       // Home, rxvt
    {"\x1b[F", kCursorBlock, kEnd},         // End, xterm
    {"\x1bOF", kCursorBlock, kEnd},         // End, application mode
    {"\x1b[4~", kCursorBlock, kEnd},        // End, VT220 and Linux console
    {"\x1b[8~", kCursorBlock, kEnd},        // End, rxvt
    {"\x1b[5~", kCursorBlock, kPageUp},     // Page Up
    {"\x1b[6~", kCursorBlock, kPageDown},   // Page Down
    {"\x1b[2~", kCursorBlock, kInsert},     // Insert
    {"\x1b[3~", kCursorBlock, kDelete},     // Delete
    {"\x1bOP", kExtended, kF1},             // F1, xterm
    {"\x1b[P", kExtended, kF1},             // F1 with modifiers, xterm (ESC [ 1 ; m P)
    {"\x1b[11~", kExtended, kF1},           // F1, VT220 and rxvt
    {"\x1b[[A", kExtended, kF1},            // F1, Linux console
    {"\x1bOQ", kExtended, kF2},             // F2, xterm
    {"\x1b[Q", kExtended, kF2},             // F2 with modifiers, xterm
    {"\x1b[12~", kExtended, kF2},           // F2, VT220 and rxvt
    {"\x1b[[B", kExtended, kF2},            // F2, Linux console
    {"\x1bOR", kExtended, kF3},             // F3, xterm
    {"\x1b[R", kExtended, kF3},             // F3 with modifiers, xterm
    {"\x1b[13~", kExtended, kF3},           // F3, VT220 and rxvt
    {"\x1b[[C", kExtended, kF3},            // F3, Linux console
    {"\x1bOS", kExtended, kF4},             // F4, xterm
    {"\x1b[S", kExtended, kF4},             // F4 with modifiers, xterm
    {"\x1b[14~", kExtended, kF4},           // F4, VT220 and rxvt
    {"\x1b[[D", kExtended, kF4},            // F4, Linux console
    {"\x1b[15~", kExtended, kF5},           // F5
    {"\x1b[[E", kExtended, kF5},            // F5, Linux console
    {"\x1b[17~", kExtended, kF6},           // F6
    {"\x1b[18~", kExtended, kF7},           // F7
    {"\x1b[19~", kExtended, kF8},           // F8
    {"\x1b[20~", kExtended, kF9},           // F9
    {"\x1b[21~", kExtended, kF10},          // F10
    {"\x1b[23~", kExtended, kF11},          // F11
    {"\x1b[24~", kExtended, kF12},          // F12
    {"\x1b[Z", kExtended, kShiftTab},       // Shift+Tab
    {"\x1b[E", kExtended, kKeypadCentre},   // keypad 5 without Num Lock, xterm
    {"\x1bOE", kExtended, kKeypadCentre},   // keypad 5, application mode
    {"\x1b[G", kExtended, kKeypadCentre},   // keypad 5, Linux console
    // The keypad in application mode gives its characters, as on the PC; its Enter is
    // an extended key, so that no escape sequence can ever skip a question.
    {"\x1bOM", kExtended, kKeypadEnter},    // keypad Enter
    {"\x1bOj", '*', 0},                     // keypad *
    {"\x1bOk", '+', 0},                     // keypad +
    {"\x1bOl", ',', 0},                     // keypad ,
    {"\x1bOm", '-', 0},                     // keypad -
    {"\x1bOn", '.', 0},                     // keypad .
    {"\x1bOo", '/', 0},                     // keypad /
    {"\x1bOX", '=', 0},                     // keypad =
    {"\x1bOp", '0', 0},                     // keypad 0
    {"\x1bOq", '1', 0},                     // keypad 1
    {"\x1bOr", '2', 0},                     // keypad 2
    {"\x1bOs", '3', 0},                     // keypad 3
    {"\x1bOt", '4', 0},                     // keypad 4
    {"\x1bOu", '5', 0},                     // keypad 5
    {"\x1bOv", '6', 0},                     // keypad 6
    {"\x1bOw", '7', 0},                     // keypad 7
    {"\x1bOx", '8', 0},                     // keypad 8
    {"\x1bOy", '9', 0},                     // keypad 9
};

bool is_parameter_or_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

DecodedKey one_code(unsigned char code) {
    DecodedKey key;
    key.wait = KeyWait::ready;
    key.count = 1;
    key.codes[0] = code;
    return key;
}

DecodedKey two_codes(unsigned char first, unsigned char second) {
    DecodedKey key;
    key.wait = KeyWait::ready;
    key.count = 2;
    key.codes[0] = first;
    key.codes[1] = second;
    return key;
}

DecodedKey waiting(KeyWait wait) {
    DecodedKey key;
    key.wait = wait;
    return key;
}

DecodedKey from_entry(const KeySequence& entry) {
    return entry.second == 0 ? one_code(entry.first) : two_codes(entry.first, entry.second);
}

DecodedKey unknown_sequence() { return two_codes(0, kUnknownKeyScan); }

DecodedKey look_up(const std::string& canonical) {
    for (const KeySequence& entry : kKeySequences)
        if (canonical == entry.bytes) return from_entry(entry);
    return unknown_sequence();
}

// The Alt scan code of the key that types `c`, or 0.
unsigned char alt_scan(unsigned char c) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
    static const unsigned char kLetterScans[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return kLetterScans[std::strchr(kLetters, c) - kLetters];
    if (c >= '1' && c <= '9') return static_cast<unsigned char>(120 + (c - '1'));
    switch (c) {
        case '0': return 129;
        case '-': return 130;
        case '=': return 131;
        case '[': return 26;
        case ']': return 27;
        case ';': return 39;
        case '\'': return 40;
        case '`': return 41;
        case '\\': return 43;
        case ',': return 51;
        case '.': return 52;
        case '/': return 53;
        case '\r': return 28;    // Alt+Enter
        case '\t': return 165;   // Alt+Tab
        case 0x7F: return 14;    // Alt+Backspace
        case '\b': return 14;
        default: return 0;
    }
}

bool digits_only(const unsigned char* bytes, std::size_t count) {
    if (count == 0) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (bytes[i] < '0' || bytes[i] > '9') return false;
    return true;
}

// The lookup form of a CSI sequence: modifier parameters dropped, so that
// ESC [ 1 ; 5 A is found as ESC [ A and ESC [ 15 ; 2 ~ as ESC [ 15 ~.
std::string csi_lookup_form(const unsigned char* params, std::size_t count, unsigned char final) {
    // Private markers and intermediates make no key that the table knows.
    for (std::size_t i = 0; i < count; ++i)
        if (params[i] != ';' && (params[i] < '0' || params[i] > '9')) return {};
    std::string first;
    for (std::size_t i = 0; i < count && params[i] != ';'; ++i) first += static_cast<char>(params[i]);
    // rxvt ends its Shift, Ctrl and Ctrl+Shift forms in $, ^ and @ instead of ~.
    if (!first.empty() && (final == '$' || final == '^' || final == '@')) final = '~';
    if (final != '~' && first == "1") first.clear();
    return std::string("\x1b[") + first + static_cast<char>(final);
}

struct Parsed {
    DecodedKey key;
    std::size_t used = 0;
    bool skip_rest = false;  // the sequence is longer than kept: skip the rest of it
};

Parsed ready(DecodedKey key, std::size_t used) {
    Parsed parsed;
    parsed.key = key;
    parsed.used = used;
    return parsed;
}

Parsed incomplete(KeyWait wait) {
    Parsed parsed;
    parsed.key = waiting(wait);
    return parsed;
}

// ESC [ ... : parameters and intermediates up to one final byte.
Parsed parse_csi(const unsigned char* b, std::size_t n, bool settle) {
    if (n == 2) return settle ? ready(two_codes(0, alt_scan('[')), 2) : incomplete(KeyWait::sequence);
    if (b[2] == '[') {  // Linux console function keys: ESC [ [ A to ESC [ [ E
        if (n == 3) return settle ? ready(unknown_sequence(), 3) : incomplete(KeyWait::sequence);
        if (!is_final(b[3])) return ready(unknown_sequence(), 3);
        return ready(look_up(std::string(reinterpret_cast<const char*>(b), 4)), 4);
    }
    if (b[2] == 'M') {  // a mouse report carries three more bytes
        if (n < 6) return settle ? ready(unknown_sequence(), n) : incomplete(KeyWait::sequence);
        return ready(unknown_sequence(), 6);
    }
    std::size_t i = 2;
    while (i < n && is_parameter_or_intermediate(b[i])) {
        // rxvt's Shift forms (ESC [ 2 $) end in what would be an intermediate byte.
        if (b[i] == '$' && digits_only(b + 2, i - 2))
            return ready(look_up(csi_lookup_form(b + 2, i - 2, '$')), i + 1);
        if (++i == kLongestSequence) {
            Parsed parsed = ready(unknown_sequence(), i);
            parsed.skip_rest = true;
            return parsed;
        }
    }
    if (i == n) return settle ? ready(unknown_sequence(), n) : incomplete(KeyWait::sequence);
    if (!is_final(b[i])) return ready(unknown_sequence(), i);  // broken off: the byte stays
    return ready(look_up(csi_lookup_form(b + 2, i - 2, b[i])), i + 1);
}

// ESC O, optional parameters, one final byte.
Parsed parse_ss3(const unsigned char* b, std::size_t n, bool settle) {
    if (n == 2) return settle ? ready(two_codes(0, alt_scan('o')), 2) : incomplete(KeyWait::sequence);
    std::size_t i = 2;
    while (i < n && b[i] >= 0x30 && b[i] <= 0x3F) {
        if (++i == kLongestSequence) {
            Parsed parsed = ready(unknown_sequence(), i);
            parsed.skip_rest = true;
            return parsed;
        }
    }
    if (i == n) return settle ? ready(unknown_sequence(), n) : incomplete(KeyWait::sequence);
    if (!is_final(b[i])) return ready(unknown_sequence(), i);
    const char form[] = {'\x1b', 'O', static_cast<char>(b[i]), '\0'};
    return ready(look_up(form), i + 1);
}

Parsed parse_escape(const unsigned char* b, std::size_t n, bool settle) {
    if (n == 1) return settle ? ready(one_code(kEsc), 1) : incomplete(KeyWait::brief);
    const unsigned char next = b[1];
    if (next == '[') return parse_csi(b, n, settle);
    if (next == 'O') return parse_ss3(b, n, settle);
    // ESC ESC, or ESC and a character of several bytes: the Esc key, then the rest anew.
    if (next == kEsc || next >= 0x80) return ready(one_code(kEsc), 1);
    // Alt and a key (a terminal that sends Meta as ESC).
    const unsigned char scan = alt_scan(next);
    return ready(two_codes(0, scan != 0 ? scan : kUnknownKeyScan), 2);
}

Parsed parse(const unsigned char* b, std::size_t n, bool settle) {
    const unsigned char first = b[0];
    if (first == kEsc) return parse_escape(b, n, settle);
    if (first == 0) return ready(two_codes(0, 3), 1);  // Ctrl+@, as the PC gives Ctrl+2
    if (first < 0x80) return ready(one_code(first), 1);
    char32_t c = 0;
    const int length = utf8_sequence(b, n, &c);
    if (length == 0) return settle ? ready(one_code(first), 1) : incomplete(KeyWait::brief);
    if (length < 0) return ready(one_code(first), 1);
    const unsigned char code = cp437_code(c);
    return ready(one_code(code != 0 ? code : 0xFF), static_cast<std::size_t>(length));
}

}  // namespace

std::span<const KeySequence> key_sequences() { return kKeySequences; }

void KeyDecoder::feed(const unsigned char* bytes, std::size_t count) {
    if (count > space()) count = space();
    std::memcpy(buffer_ + length_, bytes, count);
    length_ += count;
}

DecodedKey KeyDecoder::next(bool settle) {
    // The rest of an over-long sequence: parameters, intermediates and its final byte.
    while (skipping_ && length_ > 0) {
        const unsigned char b = buffer_[0];
        if (!is_parameter_or_intermediate(b) && !is_final(b)) {
            skipping_ = false;
            break;
        }
        drop(1);
        if (is_final(b)) skipping_ = false;
    }
    if (skipping_) {
        if (!settle) return waiting(KeyWait::sequence);
        skipping_ = false;
    }
    if (length_ == 0) return waiting(KeyWait::empty);
    const Parsed parsed = parse(buffer_, length_, settle || length_ == kCapacity);
    if (parsed.key.wait != KeyWait::ready) return parsed.key;
    drop(parsed.used);
    skipping_ = parsed.skip_rest;
    return parsed.key;
}

void KeyDecoder::drop(std::size_t count) {
    std::memmove(buffer_, buffer_ + count, length_ - count);
    length_ -= count;
}

namespace {

bool paging_scan(int code) { return code == kPageUp || code == kPageDown || code == kUp || code == kDown; }

Key paging_key(int scan) {
    switch (scan) {
        case kPageUp: return Key::page_up;
        case kPageDown: return Key::page_down;
        case kUp: return Key::line_up;
        default: return Key::line_down;
    }
}

}  // namespace

Key program_key(int first, int second, bool pages, bool* took_second) {
    return program_key(first, second, pages, false, took_second);
}

Key program_key(int first, int second, bool pages, bool arrows, bool* took_second) {
    *took_second = false;
    if (first < 0) return Key::end_of_input;
    if (first == kCursorBlock && arrows && (second == kLeft || second == kRight)) {
        *took_second = true;
        return second == kLeft ? Key::left : Key::right;
    }
    if (first == kExtended || first == kCursorBlock) {
        const bool paging = pages && paging_scan(second);
        if (first == kExtended || paging) *took_second = true;
        return paging ? paging_key(second) : Key::other;
    }
    int code = first & 0xFF;
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    switch (code) {
        case 'A': return Key::a;
        case 'B': return Key::b;
        case 'C': return Key::c;
        case 'D': return Key::d;
        case 'Y': return Key::y;
        case 'N': return Key::n;
        case 'P': return Key::p;
        case 'F': return Key::f;
        case 'X': return Key::x;
        case 'V': return Key::v;
        case 13:
        case 10: return Key::enter;
        default: return Key::other;
    }
}
