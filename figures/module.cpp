// The figures module: draw_figure behind the C functions of figures/module_api.h.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "figures/draw.h"
#include "figures/module_api.h"

namespace {

char* copy_of(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int pool_figures_api(void) { return POOL_FIGURES_API; }

extern "C" __attribute__((visibility("default"))) int pool_figure_draw(const char* pool_path, const char* name,
                                                                       int columns, int rows,
                                                                       const char* const* environment, int utf8,
                                                                       PoolFigureDrawing* drawing) {
    *drawing = PoolFigureDrawing{};
    std::vector<std::string> entries;
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    const FigureStyle style = detect_figure_style(entries, utf8 != 0);
    DrawnFigure figure;
    std::string err;
    if (!draw_figure(pool_path, name, FigureArea{columns, rows}, style, figure, &err)) {
        drawing->error = copy_of(err);
        return 0;
    }
    std::string lines;
    for (const std::string& line : figure.lines) lines.append(line).push_back('\0');
    drawing->columns = figure.columns;
    drawing->rows = figure.rows;
    drawing->path = copy_of(figure.path);
    drawing->lines = static_cast<char*>(std::malloc(lines.size() + 1));
    if (drawing->lines != nullptr) std::memcpy(drawing->lines, lines.data(), lines.size());
    drawing->line_count = static_cast<int>(figure.lines.size());
    return 1;
}

extern "C" __attribute__((visibility("default"))) void pool_figure_free(PoolFigureDrawing* drawing) {
    std::free(drawing->path);
    std::free(drawing->lines);
    std::free(drawing->error);
    *drawing = PoolFigureDrawing{};
}
