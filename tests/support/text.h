// Small text and timing helpers that many tests share.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// `piece` `count` times over.
std::string repeat(const std::string& piece, std::size_t count);
// `text` as one word for /bin/sh, whatever it holds.
std::string shell_quoted(const std::string& text);
// The lines of `text`, without their line feeds; a line feed at its end starts no
// further line.
std::vector<std::string> split_lines(const std::string& text);
// `text` without blanks at its end.
std::string rtrim(std::string text);
// The columns a terminal gives UTF-8 text: one per character, as for every character
// the programs' screens and pages hold.
std::size_t columns(const std::string& utf8);

// Polls `condition` every 20 ms until it holds (true) or `seconds` pass (false).
template <typename Condition>
bool eventually(Condition condition, double seconds = 30) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}
