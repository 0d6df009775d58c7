#include "study/key_decoder.h"

#include <cstring>
#include <string>

#include "study/screen_text.h"

namespace {

constexpr unsigned char kEsc = 0x1B;
// Longest escape sequence kept whole; the rest of a longer one is skipped.
constexpr std::size_t kLongestSequence = 32;

// PC scan codes.
constexpr unsigned char kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                        kPageUp = 73, kPageDown = 81, kInsert = 82, kDelete = 83;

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
    for (const KeySequence& entry : key_sequences())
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

const std::vector<KeySequence>& key_sequences() {
    static const std::vector<KeySequence> table = {
        // The separate cursor block: xterm normal and application forms, VT220 and
        // Linux console editing keys, rxvt's Home and End, rxvt's Shift and Ctrl arrows.
        {"\x1b[A", 224, kUp},       {"\x1bOA", 224, kUp},       {"\x1b[a", 224, kUp},
        {"\x1bOa", 224, kUp},       {"\x1b[B", 224, kDown},     {"\x1bOB", 224, kDown},
        {"\x1b[b", 224, kDown},     {"\x1bOb", 224, kDown},     {"\x1b[C", 224, kRight},
        {"\x1bOC", 224, kRight},    {"\x1b[c", 224, kRight},    {"\x1bOc", 224, kRight},
        {"\x1b[D", 224, kLeft},     {"\x1bOD", 224, kLeft},     {"\x1b[d", 224, kLeft},
        {"\x1bOd", 224, kLeft},     {"\x1b[H", 224, kHome},     {"\x1bOH", 224, kHome},
        {"\x1b[1~", 224, kHome},    {"\x1b[7~", 224, kHome},    {"\x1b[F", 224, kEnd},
        {"\x1bOF", 224, kEnd},      {"\x1b[4~", 224, kEnd},     {"\x1b[8~", 224, kEnd},
        {"\x1b[5~", 224, kPageUp},  {"\x1b[6~", 224, kPageDown}, {"\x1b[2~", 224, kInsert},
        {"\x1b[3~", 224, kDelete},
        // F1 to F12: xterm (ESC O P, and ESC [ 1 ; m P with modifiers), VT220 and rxvt
        // (ESC [ 11 ~), Linux console (ESC [ [ A).
        {"\x1bOP", 0, 59},  {"\x1b[P", 0, 59},  {"\x1b[11~", 0, 59}, {"\x1b[[A", 0, 59},
        {"\x1bOQ", 0, 60},  {"\x1b[Q", 0, 60},  {"\x1b[12~", 0, 60}, {"\x1b[[B", 0, 60},
        {"\x1bOR", 0, 61},  {"\x1b[R", 0, 61},  {"\x1b[13~", 0, 61}, {"\x1b[[C", 0, 61},
        {"\x1bOS", 0, 62},  {"\x1b[S", 0, 62},  {"\x1b[14~", 0, 62}, {"\x1b[[D", 0, 62},
        {"\x1b[15~", 0, 63}, {"\x1b[[E", 0, 63}, {"\x1b[17~", 0, 64}, {"\x1b[18~", 0, 65},
        {"\x1b[19~", 0, 66}, {"\x1b[20~", 0, 67}, {"\x1b[21~", 0, 68}, {"\x1b[23~", 0, 133},
        {"\x1b[24~", 0, 134},
        // Shift+Tab, and the keypad's centre key.
        {"\x1b[Z", 0, 15}, {"\x1b[E", 0, 76}, {"\x1bOE", 0, 76}, {"\x1b[G", 0, 76},
        // The keypad in application mode gives its characters, as on the PC; its Enter
        // is an extended key, so that no escape sequence can ever skip a question.
        {"\x1bOM", 0, 28}, {"\x1bOj", '*', 0}, {"\x1bOk", '+', 0}, {"\x1bOl", ',', 0},
        {"\x1bOm", '-', 0},  {"\x1bOn", '.', 0}, {"\x1bOo", '/', 0}, {"\x1bOX", '=', 0},
        {"\x1bOp", '0', 0},  {"\x1bOq", '1', 0}, {"\x1bOr", '2', 0}, {"\x1bOs", '3', 0},
        {"\x1bOt", '4', 0},  {"\x1bOu", '5', 0}, {"\x1bOv", '6', 0}, {"\x1bOw", '7', 0},
        {"\x1bOx", '8', 0},  {"\x1bOy", '9', 0},
    };
    return table;
}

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
