#include "figures/draw.h"

#include <chafa.h>
#include <memory>
#include <optional>
#include <string_view>

#include "figures/find.h"
#include "figures/lines.h"
#include "text/fail.h"
#include "text/message_text.h"

namespace {

// Chafa's objects, each released by its own function when it goes out of scope.
template <typename T, void (*Release)(T*)>
struct Releaser {
    void operator()(T* object) const { Release(object); }
};
using TermDb = std::unique_ptr<ChafaTermDb, Releaser<ChafaTermDb, chafa_term_db_unref>>;
using TermInfo = std::unique_ptr<ChafaTermInfo, Releaser<ChafaTermInfo, chafa_term_info_unref>>;
using CanvasConfig = std::unique_ptr<ChafaCanvasConfig, Releaser<ChafaCanvasConfig, chafa_canvas_config_unref>>;
using Canvas = std::unique_ptr<ChafaCanvas, Releaser<ChafaCanvas, chafa_canvas_unref>>;
using SymbolMap = std::unique_ptr<ChafaSymbolMap, Releaser<ChafaSymbolMap, chafa_symbol_map_unref>>;
void free_string(GString* text) { g_string_free(text, TRUE); }
using Text = std::unique_ptr<GString, Releaser<GString, free_string>>;

// A character cell's size in pixels, the usual 1:2 of a terminal font: it sets the shape
// of a cell, kept so that a circle stays round, and the pixels of a sixel image.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
// Ink and paper: what character art without colours takes the terminal's foreground and
// background for, so that the lines of a diagram become the symbols and its paper blanks.
constexpr guint32 kInk = 0x000000;
constexpr guint32 kPaper = 0xFFFFFF;

// The value of `name` in `environment`; nullopt when it is not there at all.
std::optional<std::string_view> value_of(const std::vector<std::string>& environment, std::string_view name) {
    for (const std::string_view entry : environment)
        if (entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
    return std::nullopt;
}

// tmux and GNU screen draw their windows themselves and drop image sequences.
bool inside_multiplexer(const std::vector<std::string>& environment) {
    const std::string_view term = value_of(environment, "TERM").value_or("");
    return value_of(environment, "TMUX") || value_of(environment, "STY") || term.substr(0, 4) == "tmux" ||
           term.substr(0, 6) == "screen";
}

ChafaPixelMode pixel_mode(FigureForm form) {
    switch (form) {
        case FigureForm::Sixel: return CHAFA_PIXEL_MODE_SIXELS;
        case FigureForm::Kitty: return CHAFA_PIXEL_MODE_KITTY;
        case FigureForm::Iterm2: return CHAFA_PIXEL_MODE_ITERM2;
        case FigureForm::Symbols:
        case FigureForm::Ascii: break;
    }
    return CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode canvas_mode(FigureColours colours) {
    switch (colours) {
        case FigureColours::None: return CHAFA_CANVAS_MODE_FGBG;
        case FigureColours::Eight: return CHAFA_CANVAS_MODE_INDEXED_8;
        case FigureColours::Sixteen: return CHAFA_CANVAS_MODE_INDEXED_16;
        case FigureColours::Indexed: return CHAFA_CANVAS_MODE_INDEXED_240;
        case FigureColours::Direct: break;
    }
    return CHAFA_CANVAS_MODE_TRUECOLOR;
}

// The characters art may use: one column each on every terminal (nothing wide, nothing
// whose width terminals disagree on).
SymbolMap symbols_for(FigureForm form) {
    SymbolMap map(chafa_symbol_map_new());
    if (form == FigureForm::Ascii) {
        chafa_symbol_map_add_by_tags(map.get(), CHAFA_SYMBOL_TAG_ASCII);
    } else {
        chafa_symbol_map_add_by_tags(
            map.get(), static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                    CHAFA_SYMBOL_TAG_SPACE));
    }
    chafa_symbol_map_remove_by_tags(map.get(),
                                    static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
    return map;
}

CanvasConfig config_for(int columns, int rows, const FigureStyle& style) {
    CanvasConfig config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.get(), columns, rows);
    chafa_canvas_config_set_cell_geometry(config.get(), kCellWidth, kCellHeight);
    chafa_canvas_config_set_pixel_mode(config.get(), pixel_mode(style.form));
    const bool image = pixel_mode(style.form) != CHAFA_PIXEL_MODE_SYMBOLS;
    chafa_canvas_config_set_canvas_mode(config.get(), image ? CHAFA_CANVAS_MODE_TRUECOLOR : canvas_mode(style.colours));
    const SymbolMap symbols = symbols_for(style.form);
    chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
    chafa_canvas_config_set_fg_color(config.get(), kInk);
    chafa_canvas_config_set_bg_color(config.get(), kPaper);
    // A figure is drawn once for a screen: the best choice of symbols is worth its time.
    chafa_canvas_config_set_work_factor(config.get(), 1.0f);
    // Every cell written, each row on its own: no skipped cells, which would let the
    // screen before show through, and no repeat sequences, which not every terminal has.
    chafa_canvas_config_set_optimizations(config.get(), CHAFA_OPTIMIZATION_REUSE_ATTRIBUTES);
    return config;
}

}  // namespace

FigureStyle detect_figure_style(const std::vector<std::string>& environment, bool utf8) {
    std::vector<std::string> entries = environment;
    std::vector<gchar*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const TermDb db(chafa_term_db_new());
    const TermInfo info(chafa_term_db_detect(db.get(), envp.data()));
    const auto has = [&](ChafaTermSeq seq) { return chafa_term_info_have_seq(info.get(), seq) != FALSE; };

    FigureStyle style;
    style.form = utf8 ? FigureForm::Symbols : FigureForm::Ascii;
    if (!inside_multiplexer(environment)) {
        if (has(CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) style.form = FigureForm::Kitty;
        else if (has(CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) style.form = FigureForm::Iterm2;
        else if (has(CHAFA_TERM_SEQ_BEGIN_SIXELS)) style.form = FigureForm::Sixel;
    }
    if (has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) style.colours = FigureColours::Direct;
    else if (has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) style.colours = FigureColours::Indexed;
    else if (has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) style.colours = FigureColours::Sixteen;
    else if (has(CHAFA_TERM_SEQ_SET_COLOR_FGBG_8)) style.colours = FigureColours::Eight;
    return style;
}

DrawnFigure draw_image(const FigureImage& image, const FigureArea& area, const FigureStyle& style) {
    DrawnFigure figure;
    figure.columns = area.columns;
    figure.rows = area.rows;
    chafa_calc_canvas_geometry(image.width, image.height, &figure.columns, &figure.rows,
                               static_cast<gfloat>(kCellWidth) / static_cast<gfloat>(kCellHeight), TRUE, FALSE);

    // Chafa's own threads would be threads on which the terminal's signals may land.
    chafa_set_n_threads(1);
    const CanvasConfig config = config_for(figure.columns, figure.rows, style);
    const Canvas canvas(chafa_canvas_new(config.get()));
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, image.rgb.data(), image.width, image.height,
                                 image.width * 3);
    // The fallback description holds every sequence the chosen form and colours need.
    const TermDb db(chafa_term_db_new());
    const TermInfo info(chafa_term_db_get_fallback_info(db.get()));
    const Text text(chafa_canvas_print(canvas.get(), info.get()));
    const std::string_view bytes(text->str, text->len);
    // Chafa separates rows of character art with line feeds.
    if (pixel_mode(style.form) == CHAFA_PIXEL_MODE_SYMBOLS) {
        for (const std::string_view row : split_lines(bytes)) figure.lines.emplace_back(row);
    } else {
        figure.lines.emplace_back(bytes);
    }
    return figure;
}

bool draw_figure(const std::string& pool_path, const std::string& name, const FigureArea& area,
                 const FigureStyle& style, DrawnFigure& figure, std::string* err) {
    const std::vector<std::string> places = figure_places(pool_path, name);
    if (places.empty())
        return fail(err, "figure " + quoted_name(name) + " is not shown: its name is no plain file name");
    if (area.columns < 1 || area.rows < 1) return fail(err, "no room on the screen for figure " + quoted_name(name));
    std::string path;
    FigureImage image;
    if (!locate_figure(places, path, err) || !load_image(path, image, err)) return false;
    figure = draw_image(image, area, style);
    figure.path = path;
    return true;
}
