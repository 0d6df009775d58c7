// The figures a converted pool's questions name, copied from the folder that holds them
// into the folder `figures` beside the pool written, where the drill looks for them.
#pragma once

#include <string>
#include <vector>

#include "cli/failure.h"
#include "poolconv/question.h"

struct FigureCopies {
    std::vector<std::string> copied;  // the names copied, in the order the questions first name them
    // Each figure named but not copied, at the line of the first question that names it:
    // missing from the folder, a name that is no plain file name, a link that leads out
    // of the folder, anything but a plain file, or too large for a figure.
    std::vector<Problem> warnings;
};

// Copies every figure that `questions` name from the folder `from` into `figures/`
// beside `output` (the pool file's path), creating that folder when there is something
// to put in it. A figure is read only from within `from`: through no symbolic link that
// leads out of it, and never through any link where the system cannot tell where one
// leads. Each copy is written whole or not at all (files/replace_file.h). False, with
// status 1 and the message, when `from` cannot be opened as a folder, or when the
// folder of copies or a copy cannot be written; the copies made before stay.
bool copy_figures(const std::vector<Question>& questions, const std::string& from, const std::string& output,
                  FigureCopies& copies, Failure* failure);

// The folder of the copies: `figures` beside the pool file `output`.
std::string figures_folder(const std::string& output);
