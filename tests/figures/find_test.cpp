// Which figure a question names, which names are ever looked for, and where.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "figures/find.h"

namespace {

TEST(FigureName, TheLineFormsAQuestionMayHold) {
    struct Case {
        std::string text;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"Which part limits the current?\n(Figure: circuit-1.png)\nA. R1\nB. S1\n", "circuit-1.png"},
        {"How much?\r\n  (figure:   OHM01.jpg  )  \r\nA. 1\r\n", "OHM01.jpg"},
        {"(FIGURE:SAFE04.png)", "SAFE04.png"},
        {"(Figure: fig(2).png)\n", "fig(2).png"},
        {"(Figure: figure 7.png)\n", "figure 7.png"},
        // Wrapped over two lines, as poolconv wraps a long name.
        {"Look closely.\n(Figure: a name much too long\nfor one line.png)\nA. x\n", "a name much too long for one line.png"},
        // The first figure counts.
        {"(Figure: circuit-1.png)\n(Figure: circuit-2.png)\n", "circuit-1.png"},
        // No figure: text that only speaks of one, an empty name, a name never closed.
        {"Compare your drawing with figure 1 in the notes.\n", std::nullopt},
        {"See it here (Figure: circuit-1.png) and answer.\n", std::nullopt},
        {"(Figure: )\nA. x\n", std::nullopt},
        {"(Figure: circuit-1.png\n\nA. R1)\n", std::nullopt},
        {"(Figures: circuit-1.png)\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(figure_name(c.text), c.name) << c.text;
}

TEST(FigureName, AWrappedNameGivesUpAtTheBlankLineButALaterLineCounts) {
    EXPECT_EQ(figure_name("(Figure: never closed\n\n(Figure: circuit-2.png)\n"), "circuit-2.png");
}

TEST(PlainFileName, OnlyANameInTheFolderItself) {
    for (const std::string name : {"circuit-1.png", "OHM01", "a..b.png", "..hidden.png", "figure 7.png",
                                   "Schaltbild-\xC3\x9C" "1.png", "-x.png"})
        EXPECT_TRUE(is_plain_file_name(name)) << name;
    for (const std::string& name : {std::string(""), std::string("."), std::string(".."), std::string("../x.png"),
                                   std::string("sub/x.png"), std::string("/etc/passwd"), std::string("x.png/"),
                                   std::string("x\x01.png"), std::string("x\x1B[2J.png"), std::string("x\x7F"),
                                   std::string("x\ty.png"), std::string("x\ny.png"), std::string("x\0y.png", 7)})
        EXPECT_FALSE(is_plain_file_name(name)) << name;
}

TEST(FigurePlaces, BesideThePoolThenInItsFiguresFolder) {
    struct Case {
        std::string pool, name;
        std::vector<std::string> places;
    };
    const std::vector<Case> cases = {
        {"examples/electricity.txt", "circuit-1.png", {"examples/circuit-1.png", "examples/figures/circuit-1.png"}},
        {"electricity.txt", "OHM01.png", {"OHM01.png", "figures/OHM01.png"}},
        {"/srv/pools/p.txt", "SAFE04.jpg", {"/srv/pools/SAFE04.jpg", "/srv/pools/figures/SAFE04.jpg"}},
        {"/p.txt", "a.png", {"/a.png", "/figures/a.png"}},
        // A name that is no plain file name is looked for nowhere.
        {"examples/electricity.txt", "../secret.png", {}},
        {"examples/electricity.txt", "/etc/passwd", {}},
        {"examples/electricity.txt", "..", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(figure_places(c.pool, c.name), c.places) << c.pool << " " << c.name;
}

}  // namespace
