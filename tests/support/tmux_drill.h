// study driven in a real terminal the way several tests need it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

// A drill of one question (QA1 of three_questions) in an 80 x 24 window, every byte the
// program sends to the terminal logged from its first: for tests of what the terminal
// was sent (a bell, a byte of another character set), not only of what it shows.
struct LoggedDrill {
    // `study` started on the pool in `dir`, with `env` for its window.
    explicit LoggedDrill(const std::string& study, const std::vector<std::string>& env = {});

    // Polls until the introduction shows, leaves it with a key and polls until the
    // question waits at its prompt; false when either does not come.
    bool at_question();
    // Everything logged so far.
    std::string logged() const { return read_file(log); }

    TempDir dir;
    std::string log;
    Tmux tmux;
};

// `study` on the pool `name` in `dir`, in an 80 x 24 window: from its introduction to its
// end the drill holds the pool's index.
struct HoldingDrill {
    HoldingDrill(const std::string& study, const TempDir& dir, const std::string& name);

    // Polls until the introduction shows.
    bool at_introduction();
    // Begins the drill, leaves its first question with X and ends the program; true when
    // each screen came and the program ended with status 0.
    bool end();

    Tmux tmux;
};
