// Terminal bytes to PC key codes. Pure: no I/O, so it is tested without a terminal.
//
// A key with a character gives one code: its byte (Enter 13, Ctrl+J 10, a letter in
// the case typed, Esc 27), or for a character of several UTF-8 bytes its code page 437
// code above 127 (255 when it has none). A key without a character gives two codes,
// first 0 or 224, then its PC scan code. Every escape sequence is taken whole, by its
// ECMA-48 shape, so no byte of one ever comes out as a key of its own.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

// A byte sequence that terminals send and the codes it gives. Sequences with
// modifier parameters (ESC [ 1 ; 5 A) are looked up without them (ESC [ A).
struct KeySequence {
    const char* bytes;
    unsigned char first;   // 0 or 224, or the one code of a character key
    unsigned char second;  // the scan code; 0 for a character key
};

// Every sequence the decoder knows by name.
std::span<const KeySequence> key_sequences();

// Second code of every complete sequence that the table does not know.
constexpr unsigned char kUnknownKeyScan = 0xFF;

// What the bytes fed so far make.
enum class KeyWait {
    ready,     // a whole key is there
    empty,     // nothing is buffered: wait for the next key as long as it takes
    brief,     // ESC alone, or part of a UTF-8 character: more may follow at once
    sequence,  // inside an escape sequence: the rest is on its way
};

struct DecodedKey {
    KeyWait wait = KeyWait::empty;
    int count = 0;  // 1 or 2 when ready
    unsigned char codes[2] = {0, 0};
};

class KeyDecoder {
public:
    static constexpr std::size_t kCapacity = 64;

    // Room for more bytes.
    std::size_t space() const { return kCapacity - length_; }
    bool empty() const { return length_ == 0; }
    // Adds bytes read from the terminal; at most space() of them are kept.
    void feed(const unsigned char* bytes, std::size_t count);
    // Takes the next whole key. With `settle` (the wait for more bytes has run out,
    // or the input has ended) an unfinished start is decided at once: ESC alone is
    // the Esc key, an unfinished sequence is one unknown key, an unfinished UTF-8
    // character is its first byte.
    DecodedKey next(bool settle);

private:
    void drop(std::size_t count);

    unsigned char buffer_[kCapacity] = {};
    std::size_t length_ = 0;
    bool skipping_ = false;  // inside the rest of an over-long sequence
};

// The program's keys: what a screen acts on, whatever bytes the terminal sent for it.
enum class Key : unsigned char {
    a, b, c, d,   // an answer (either case)
    y, n,         // a self-graded answer (either case)
    x,            // end (either case)
    v,            // view the question's figure (either case)
    enter,        // Enter or Ctrl+J: skip, leave for later
    left, right,  // Left and Right of the cursor block, where a screen takes them
    p, f,         // the previous question, a flag (either case)
    page_up, page_down, line_up, line_down,  // through a screen taller than the window
    other,        // any other key
    end_of_input, // no key can be had any more
    time_out,     // no key came within the time a timed read allowed
};

// The keys a screen takes, one table per screen. A key that is not in the table rings the
// bell and is otherwise ignored, unless the screen takes any key (a pause).
struct KeyTable {
    unsigned keys = 0;
    bool any_key = false;

    constexpr bool takes(Key key) const { return any_key || (keys & (1u << static_cast<unsigned>(key))) != 0; }
};

constexpr KeyTable key_table(std::initializer_list<Key> keys, bool any_key = false) {
    KeyTable table;
    for (const Key key : keys) table.keys |= 1u << static_cast<unsigned>(key);
    table.any_key = any_key;
    return table;
}

// One program key from the PC codes the keyboard gives: `first` as read (-1: no
// keyboard any more) and `second`, the code pending behind it (0: none).
// A first code of 0 is an extended key: both codes are one key that never answers
// (*took_second is set). A first code of 224 is judged by itself, and its second code
// later as a key of its own, except that the cursor block's Page Up, Page Down, Up and
// Down take both codes when `pages` (the screen is taller than the window). Letters count
// in either case; 13 and 10 are Enter.
Key program_key(int first, int second, bool pages, bool* took_second);
// The same, where with `arrows` (the screen takes Left or Right) the cursor block's Left
// and Right take both codes too.
Key program_key(int first, int second, bool pages, bool arrows, bool* took_second);

// Whether the table takes Left or Right by name (a pause, which takes any key, does not).
constexpr bool takes_arrows(const KeyTable& table) {
    return (table.keys & (1u << static_cast<unsigned>(Key::left) | 1u << static_cast<unsigned>(Key::right))) != 0;
}
