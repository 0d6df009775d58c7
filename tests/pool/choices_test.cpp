#include "pool/choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

// The fixed choices as a string of their letters ("AD"), for readable failures.
std::string fixed_letters(const Choices& choices) {
    std::string letters;
    for (std::size_t i = 0; i < choices.count; ++i)
        if (choices.choice[i].fixed) letters += static_cast<char>('A' + i);
    return letters;
}

// The screen's letters in order, each replaced by the pool's letter shown there ("CABD").
std::string shown_letters(const Arrangement& order) {
    std::string letters;
    for (std::size_t place = 0; place < order.count; ++place) letters += static_cast<char>('A' + order.shown[place]);
    return letters;
}

struct LayoutCase {
    const char* name;
    std::string text;
    ChoicesLayout layout;
    std::size_t count;
    const char* fixed;
};

const LayoutCase kLayouts[] = {
    {"converted pool", "What is the unit of resistance?\n\nA. The volt\nB. The ampere\nC. The ohm\nD. The watt\n",
     ChoicesLayout::found, 4, ""},
    {"continued lines", "OHM01 asks:\nA. A resistor that gets warm\n   when the current is large\nB. A lamp\n"
                        "C. A fuse that melts\n   at once\n   and for good\nD. A switch\n",
     ChoicesLayout::found, 4, ""},
    {"hand-written with CR LF and a blank line", "Which unit measures power?\r\nA. Volt\r\nB. Watt\r\n\r\nC. Ohm\r\nD. Farad\r\n",
     ChoicesLayout::found, 4, ""},
    {"three choices, last line without a line end", "Pick one.\nA. Copper\nB. Glass\nC. Rubber", ChoicesLayout::found, 3, ""},
    {"text after the choices", "Which part is shown?\nA. A cell\nB. A lamp\n\n(Figure: circuit-2.png)\n",
     ChoicesLayout::found, 2, ""},
    {"a list in the question itself", "I. Copper conducts.\nII. Glass does not.\nA. I only\nB. II only\nC. I and II\n",
     ChoicesLayout::found, 3, ""},
    {"all of these", "Which are conductors?\nA. Copper\nB. Silver\nC. Gold\nD. All of these choices are correct\n",
     ChoicesLayout::found, 4, "D"},
    {"both A and B", "SAFE04 which is safe?\nA. Dry hands\nB. Rubber soles\nC. A wet floor\nD. Both A and B\n",
     ChoicesLayout::found, 4, "ABD"},
    {"a choice on one line with another", "Which unit measures power?\r\nA. Volt  B. Watt\r\nC. Ohm  D. Farad\r\n",
     ChoicesLayout::choices_on_one_line, 0, ""},
    {"another choice after a single space", "Which unit?\nA. Volt\nB. Watt C. Ohm\nD. Farad\n",
     ChoicesLayout::choices_on_one_line, 0, ""},
    {"an indented answer line", "Which unit?\nA. Volt\n   B. Watt\nC. Ohm\n", ChoicesLayout::choices_on_one_line, 0, ""},
    {"a mark at the end of a line", "Which unit?\nA. Volt or B.\nB. Watt\n", ChoicesLayout::choices_on_one_line, 0, ""},
    {"letters out of order", "Which unit?\nA. Volt\nC. Ohm\nB. Watt\nD. Farad\n", ChoicesLayout::letter_out_of_order, 0, ""},
    {"a gap", "Which unit?\nA. Volt\nB. Watt\nD. Farad\n", ChoicesLayout::letter_out_of_order, 0, ""},
    {"a letter twice", "Which unit?\nA. Volt\nB. Watt\nB. Ohm\n", ChoicesLayout::letter_out_of_order, 0, ""},
    {"a fifth choice", "Which unit?\nA. Volt\nB. Watt\nC. Ohm\nD. Farad\nE. Henry\n",
     ChoicesLayout::letter_out_of_order, 0, ""},
    {"a small letter among the choices", "Which unit?\nA. Volt\nb. Watt\nC. Ohm\n", ChoicesLayout::letter_out_of_order,
     0, ""},
    {"no choice A", "Which unit?\nB. Watt\nC. Ohm\n", ChoicesLayout::no_choice_a, 0, ""},
    {"small letters only", "Which unit?\na. Volt\nb. Watt\n", ChoicesLayout::no_choice_a, 0, ""},
    {"indented choices", "Which unit?\n  A. Volt\n  B. Watt\n", ChoicesLayout::no_choice_a, 0, ""},
    {"no space after the full stop", "Which unit?\nA.Volt\nB.Watt\n", ChoicesLayout::no_choice_a, 0, ""},
    {"self-graded", "Draw the circuit of figure circuit-2.png.\n\nGrade yourself: Y if it matches, N if not.\n",
     ChoicesLayout::no_choice_a, 0, ""},
    {"one choice", "Name the unit of power.\nA. Watt\n", ChoicesLayout::single_choice, 0, ""},
    {"text between two choices", "Which unit?\nA. Volt\nB. Watt\n\nNote: think of power.\nC. Ohm\n",
     ChoicesLayout::text_between_choices, 0, ""},
    {"a continued line after a blank line", "Which unit?\nA. Volt\n\n   of the supply\nB. Watt\n",
     ChoicesLayout::text_between_choices, 0, ""},
};

TEST(FindChoices, FindsTheChoicesOrSaysWhyTheTextIsShownAsItIs) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const Choices found = find_choices(c.text);
        EXPECT_EQ(found.layout, c.layout);
        EXPECT_EQ(found.count, c.count);
        EXPECT_EQ(fixed_letters(found), c.fixed);
    }
}

TEST(FindChoices, ChoicesRunFromTheirAnswerLineToTheNextAnswerOrBlankLine) {
    const std::string text = "OHM01\r\nA. Warm\r\n   and bright\r\nB. Cold\r\n\r\nC. Dark\r\n\r\n[REF-7]\r\n";
    const Choices found = find_choices(text);
    ASSERT_EQ(found.count, 3u);
    const std::array<std::string, 3> lines = {"A. Warm\r\n   and bright\r\n", "B. Cold\r\n", "C. Dark\r\n"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Choice& choice = found.choice[i];
        EXPECT_EQ(text.substr(choice.begin, choice.end - choice.begin), lines[i]);
        EXPECT_EQ(text[choice.letter], static_cast<char>('A' + i));
        EXPECT_EQ(text.substr(choice.body, 4), lines[i].substr(3, 4));
    }
}

// The choice D of a question (or the one that `letter` names) says `words`.
struct FixedCase {
    const char* words;
    char letter;
    const char* fixed;
};

const FixedCase kFixed[] = {
    {"All of these choices are correct", 'D', "D"},
    {"All of the above", 'D', "D"},
    {"NONE OF THE ABOVE", 'D', "D"},
    {"None of these", 'D', "D"},
    {"none of those", 'D', "D"},
    {"All choices are correct", 'D', "D"},
    {"Any of the answers", 'D', "D"},
    {"Neither of them", 'D', "D"},
    {"All the others", 'D', "D"},
    {"None.", 'D', "D"},
    {"Both A and B", 'D', "ABD"},
    {"both a and b", 'D', "ABD"},
    {"A and C", 'D', "ACD"},
    {"Neither A nor B", 'D', "ABD"},
    {"A, B and C are correct", 'D', "ABCD"},
    {"A & C", 'D', "ACD"},
    {"Only B", 'D', "BD"},
    {"C only", 'A', "AC"},
    {"Every one except A", 'C', "AC"},
    {"All of the above", 'B', "BCD"},
    {"D only", 'D', ""},
    {"3 A", 'D', ""},
    {"A resistor and a lamp", 'D', ""},
    {"Vitamin C", 'D', ""},
    {"The B field", 'D', ""},
    {"Only a fuse", 'D', ""},
    {"Above the ground", 'D', ""},
    {"Both wires", 'D', ""},
};

TEST(FindChoices, AChoiceThatSpeaksOfTheOthersKeepsItsPlaceAndSoDoTheOnesItNames) {
    const std::array<std::string, 4> plain = {"Copper", "Silver", "Gold", "Iron"};
    for (const FixedCase& c : kFixed) {
        SCOPED_TRACE(std::string(c.words) + " as " + c.letter);
        std::string text = "Which conducts?\n";
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const char letter = static_cast<char>('A' + i);
            text += std::string(1, letter) + ". " + (letter == c.letter ? std::string(c.words) : plain[i]) + "\n";
        }
        const Choices found = find_choices(text);
        ASSERT_EQ(found.layout, ChoicesLayout::found);
        EXPECT_EQ(fixed_letters(found), c.fixed);
    }
}

TEST(FindChoices, WordsThatSpeakOfTheOthersMaySpanTheLinesOfAChoice) {
    const Choices found = find_choices("Which?\nA. Copper\nB. Glass\nC. None of\n   the above\nD. Rubber\n");
    ASSERT_EQ(found.layout, ChoicesLayout::found);
    EXPECT_EQ(fixed_letters(found), "CD");
}

// Every order of `count` choices that the shuffle gives for the seeds 0 to 999.
std::map<std::string, Arrangement> orders_drawn(const Choices& choices) {
    std::map<std::string, Arrangement> orders;
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
        const Arrangement order = shuffle_choices(choices, seed);
        orders.emplace(shown_letters(order), order);
    }
    return orders;
}

const std::string kFourChoices = "SAFE04 Which is safe?\r\nA. Dry hands\r\nB. Rubber soles\r\n   on a dry floor\r\n"
                                 "\r\nC. An earthed case\r\nD. A fuse of the right size\r\n";

TEST(ShuffleChoices, DrawsEveryOrderAndEveryKeyGoesBackToItsChoice) {
    const std::array<std::string, 3> texts = {
        "OHM01 Which?\nA. Volt\nB. Watt\n",
        "OHM01 Which?\nA. Volt\nB. Watt\nC. Ohm\n",
        kFourChoices,
    };
    const std::array<std::size_t, 3> orders_expected = {2, 6, 24};
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const Choices choices = find_choices(texts[t]);
        ASSERT_EQ(choices.count, t + 2);
        const std::map<std::string, Arrangement> orders = orders_drawn(choices);
        EXPECT_EQ(orders.size(), orders_expected[t]);
        for (const auto& [letters, order] : orders) {
            SCOPED_TRACE(letters);
            const std::string shown = render_choices(texts[t], choices, order);
            const Choices on_screen = find_choices(shown);
            ASSERT_EQ(on_screen.count, choices.count);
            std::set<char> pool_letters;
            for (std::size_t place = 0; place < choices.count; ++place) {
                const char screen = static_cast<char>('A' + place);
                const char pool = pool_letter(order, screen);
                pool_letters.insert(pool);
                EXPECT_EQ(screen_letter(order, pool), screen);
                EXPECT_EQ(pool_letter(order, static_cast<char>('a' + place)), pool - 'A' + 'a');
                EXPECT_EQ(screen_letter(order, static_cast<char>(pool - 'A' + 'a')), screen - 'A' + 'a');
                // The key pressed names the choice the screen shows at that letter.
                EXPECT_EQ(choice_text(shown, on_screen, pool_order(on_screen), screen),
                          choice_text(texts[t], choices, pool_order(choices), pool));
                EXPECT_EQ(choice_text(texts[t], choices, order, screen),
                          choice_text(shown, on_screen, pool_order(on_screen), screen));
            }
            EXPECT_EQ(pool_letters.size(), choices.count);
            for (const char other : {'Y', 'N', 'X', 'E', '\r', static_cast<char>('A' + choices.count)}) {
                if (other == 'E' && choices.count == 4) continue;
                EXPECT_EQ(pool_letter(order, other), other);
                EXPECT_EQ(screen_letter(order, other), other);
            }
        }
    }
}

TEST(ShuffleChoices, EveryOrderIsAboutAsLikelyAsTheOthers) {
    const Choices choices = find_choices(kFourChoices);
    std::map<std::string, int> drawn;
    for (std::uint32_t seed = 0; seed < 24000; ++seed) ++drawn[shown_letters(shuffle_choices(choices, seed))];
    ASSERT_EQ(drawn.size(), 24u);
    for (const auto& [letters, times] : drawn) {
        SCOPED_TRACE(letters);
        EXPECT_GT(times, 850);
        EXPECT_LT(times, 1150);
    }
}

TEST(ShuffleChoices, FixedChoicesStayAndTheOthersMoveOverTheFreePlaces) {
    const Choices choices = find_choices("Which?\nA. Copper\nB. Only D\nC. Silver\nD. Gold\n");
    ASSERT_EQ(fixed_letters(choices), "BD");
    std::set<std::string> orders;
    for (std::uint32_t seed = 0; seed < 200; ++seed) orders.insert(shown_letters(shuffle_choices(choices, seed)));
    EXPECT_EQ(orders, (std::set<std::string>{"ABCD", "CBAD"}));

    const Choices all_fixed = find_choices("Which?\nA. Copper\nB. Silver\nC. Both A and B\n");
    for (std::uint32_t seed = 0; seed < 50; ++seed) EXPECT_EQ(shown_letters(shuffle_choices(all_fixed, seed)), "ABC");
}

TEST(ShuffleChoices, ATextShownAsItIsKeepsItsLettersAndBytes) {
    const std::string text = "Which unit?\r\nA. Volt  B. Watt\r\nC. Ohm  D. Farad\r\n";
    const Choices choices = find_choices(text);
    const Arrangement order = shuffle_choices(choices, 7);
    EXPECT_EQ(order.count, 0u);
    EXPECT_EQ(render_choices(text, choices, order), text);
    for (const char key : {'A', 'B', 'C', 'D', 'Y', 'N'}) {
        EXPECT_EQ(pool_letter(order, key), key);
        EXPECT_EQ(screen_letter(order, key), key);
    }
    EXPECT_EQ(choice_text(text, choices, order, 'A'), std::nullopt);
}

TEST(RenderChoices, MovesTheLinesOfEachChoiceAndKeepsEveryLineEndInItsPlace) {
    // Lines of different counts and line ends: a choice of two LF lines moves to where
    // CR LF lines stood, and the text's last line has no line end.
    const std::string text = "OHM01 Which?\r\nA. Warm\r\n   and bright\nB. Cold\r\n\r\nC. Dark\nD. Wet";
    const Choices choices = find_choices(text);
    ASSERT_EQ(choices.count, 4u);
    Arrangement order = pool_order(choices);
    order.shown = {3, 2, 0, 1};
    EXPECT_EQ(render_choices(text, choices, order),
              "OHM01 Which?\r\nA. Wet\r\nB. Dark\n\r\nC. Warm\r\n   and bright\nD. Cold");
    EXPECT_EQ(choice_text(text, choices, order, 'C'), "Warm and bright");
    EXPECT_EQ(choice_text(text, choices, order, 'D'), "Cold");
    EXPECT_EQ(choice_text(text, choices, order, 'E'), std::nullopt);
}

TEST(RenderChoices, AFixedSeedGivesTheSameTextEveryTime) {
    const std::string text = "SAFE04 Which keeps you safe?\r\n\r\nA. Dry hands\r\nB. Rubber soles\r\n   on a dry floor\r\n"
                             "C. A wet floor\r\nD. All of the above\r\n\r\n[SAFE-REF-4]\r\n";
    const Choices choices = find_choices(text);
    ASSERT_EQ(fixed_letters(choices), "D");
    const Arrangement order = shuffle_choices(choices, 2023);
    EXPECT_EQ(shown_letters(order), "BCAD");
    EXPECT_EQ(render_choices(text, choices, order),
              "SAFE04 Which keeps you safe?\r\n\r\nA. Rubber soles\r\n   on a dry floor\r\nB. A wet floor\r\n"
              "C. Dry hands\r\nD. All of the above\r\n\r\n[SAFE-REF-4]\r\n");
}

// A line split from its line end; the answer letter of a line that starts like an
// answer line (carriage returns before it skipped) is replaced by '?', so that lines can be compared wherever they move.
struct SplitText {
    std::vector<std::string> contents;
    std::vector<std::string> ends;
};

SplitText split(const std::string& text) {
    SplitText lines;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t feed = text.find('\n', pos);
        const std::size_t end = feed == std::string::npos ? text.size() : feed + 1;
        std::size_t content_end = feed == std::string::npos ? text.size() : feed;
        while (content_end > pos && text[content_end - 1] == '\r') --content_end;
        std::string content = text.substr(pos, content_end - pos);
        const std::size_t letter = std::min(content.find_first_not_of('\r'), content.size());
        if (letter + 3 <= content.size() && content.compare(letter + 1, 2, ". ") == 0 && content[letter] >= 'A' &&
            content[letter] <= 'D')
            content[letter] = '?';
        lines.contents.push_back(content);
        lines.ends.push_back(text.substr(content_end, end - content_end));
        pos = end;
    }
    return lines;
}

// A question of the pool's shape made from `seed`: a question line or two, two to four
// choices of one to three lines (some saying "All of the above" or naming a letter),
// blank lines between some of them, sometimes a line after them, LF or CR LF at random
// and sometimes no line end after the last line.
std::string random_question(std::mt19937& random, std::size_t& count) {
    const std::array<const char*, 8> words = {"volt", "a", "A", "ohm", "B", "Watt", "3 A", "of"};
    const std::array<const char*, 6> speaking = {"All of the above", "None of these", "Both A and B", "Only C",
                                                 "B or D", "All of these choices are correct"};
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto words_of = [&](std::size_t n) {
        std::string line;
        for (std::size_t i = 0; i < n; ++i) line += std::string(i ? " " : "") + words[pick(words.size())];
        return line;
    };
    auto end = [&]() { return pick(2) ? "\r\n"s : "\n"s; };
    std::string text = "OHM" + std::to_string(pick(100)) + " " + words_of(1 + pick(4)) + end();
    if (pick(2)) text += "I. " + words_of(2) + end() + end();
    count = 2 + pick(3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && pick(4) == 0) text += end();
        const std::string body = pick(5) == 0 ? speaking[pick(speaking.size())] : "x" + words_of(1 + pick(3));
        text += std::string(1, static_cast<char>('A' + i)) + ". " + body + end();
        for (std::size_t more = pick(3); more > 0; --more) text += "   x" + words_of(1 + pick(2)) + end();
    }
    if (pick(3) == 0) text += end() + "(Figure: circuit-" + std::to_string(pick(9)) + ".png)" + end();
    if (pick(4) == 0) text.erase(text.find_last_not_of("\r\n") + 1);
    return text;
}

TEST(RenderChoices, RandomQuestionsKeepTheirLinesAndEveryKeyFindsItsChoice) {
    std::mt19937 random(424242);
    for (int round = 0; round < 400; ++round) {
        std::size_t count = 0;
        const std::string text = random_question(random, count);
        SCOPED_TRACE(text);
        const Choices choices = find_choices(text);
        ASSERT_EQ(choices.layout, ChoicesLayout::found);
        ASSERT_EQ(choices.count, count);
        const SplitText before = split(text);
        for (std::uint32_t seed = 0; seed < 10; ++seed) {
            const Arrangement order = shuffle_choices(choices, random());
            const std::string shown = render_choices(text, choices, order);
            const SplitText after = split(shown);
            EXPECT_EQ(after.ends, before.ends);
            std::vector<std::string> lines_before = before.contents, lines_after = after.contents;
            std::sort(lines_before.begin(), lines_before.end());
            std::sort(lines_after.begin(), lines_after.end());
            EXPECT_EQ(lines_after, lines_before);
            EXPECT_EQ(shown.substr(0, choices.choice[0].begin), text.substr(0, choices.choice[0].begin));
            const std::size_t region_end = choices.choice[count - 1].end;
            EXPECT_EQ(shown.substr(region_end), text.substr(region_end));

            const Choices on_screen = find_choices(shown);
            ASSERT_EQ(on_screen.count, count);
            std::set<char> pool_letters;
            for (std::size_t place = 0; place < count; ++place) {
                const char screen = static_cast<char>('A' + place);
                const char pool = pool_letter(order, screen);
                pool_letters.insert(pool);
                EXPECT_EQ(screen_letter(order, pool), screen);
                if (choices.choice[place].fixed) {
                    EXPECT_EQ(pool, screen);
                }
                EXPECT_EQ(choice_text(shown, on_screen, pool_order(on_screen), screen),
                          choice_text(text, choices, pool_order(choices), pool));
            }
            EXPECT_EQ(pool_letters.size(), count);
        }
    }
}

// Lines of every kind the finder tells apart, most answer lines in their order.
std::string random_lines(std::mt19937& random) {
    const std::array<std::string, 12> others = {"",     " \t",  "x",         "   x y",   "x B. y", "   C. z",
                                                "b. x", "E. x", "A.x",       "\0A. x"s, "Only B", "   the above"};
    const std::array<std::string, 4> ends = {"\n", "\r\n", "\r\r\n", "\r"};
    std::string text;
    char next = 'A';
    for (std::size_t n = random() % 10; n > 0; --n) {
        if (random() % 2 == 0) {
            const char letter = random() % 4 != 0 ? next : "ABCDEb"[random() % 6];
            text += std::string(1, letter) + ". " + others[random() % others.size()];
            if (letter == next) ++next;
        } else {
            text += others[random() % others.size()];
        }
        text += ends[random() % ends.size()];
    }
    if (random() % 3 == 0) text.erase(text.find_last_not_of("\r\n") + 1);
    return text;
}

TEST(FindChoices, AnyLinesGiveChoicesThatRenderToATextOfTheSameLines) {
    std::mt19937 random(77);
    int found_count = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = random_lines(random);
        SCOPED_TRACE(text);
        const Choices choices = find_choices(text);
        const Arrangement order = shuffle_choices(choices, random());
        const std::string shown = render_choices(text, choices, order);
        if (choices.layout != ChoicesLayout::found) {
            EXPECT_EQ(choices.count, 0u);
            EXPECT_EQ(shown, text);
            continue;
        }
        ++found_count;
        EXPECT_EQ(render_choices(text, choices, pool_order(choices)), text);
        const SplitText before = split(text), after = split(shown);
        EXPECT_EQ(after.ends, before.ends);
        std::vector<std::string> lines_before = before.contents, lines_after = after.contents;
        std::sort(lines_before.begin(), lines_before.end());
        std::sort(lines_after.begin(), lines_after.end());
        EXPECT_EQ(lines_after, lines_before);
        EXPECT_EQ(find_choices(shown).count, choices.count);
    }
    EXPECT_GT(found_count, 150);
}

}  // namespace
