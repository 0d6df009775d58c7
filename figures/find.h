// Which figure a question names, and where its file is looked for. Nothing here opens a
// file: the names come out of a pool, and the drawing decides what to do with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name in the first line of a question's text that reads "(Figure: NAME)", the way
// poolconv writes it: "figure" in any case, blanks around the line and around NAME
// allowed, a carriage return at its end too. NAME runs to the line's last ')', so that
// "(Figure: fig(2).png)" names "fig(2).png". A name too long for one line goes on over
// the lines that follow, up to the first that ends in ')', each line break read as one
// blank, since that is how poolconv wraps it. Nullopt when no line names a figure; a
// text without "(figure:" in any case is ruled out at once, so asking costs next to
// nothing for most questions.
std::optional<std::string> figure_name(std::string_view text);

// A name that can only mean a file in the folder it is looked for in: not empty, no '/',
// neither "." nor "..", and no NUL or other control byte (C0 or DEL). A pool is outside
// input, so a name that is anything more is never looked for.
bool is_plain_file_name(std::string_view name);

// The files that the figure `name` of the pool file `pool_path` may be, in the order they
// are tried: beside the pool, then in the folder `figures` beside it. Empty when `name`
// is no plain file name.
std::vector<std::string> figure_places(const std::string& pool_path, const std::string& name);
