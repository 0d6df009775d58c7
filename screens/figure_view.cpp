#include "screens/figure_view.h"

#include "figures/loader.h"
#include "screens/question.h"
#include "text/message_text.h"
#include "text/width.h"

namespace {

constexpr char kReturn[] = "Press any key to return";

// The last row: the name and the path, then the way back; what does not fit goes first
// the path, then the name.
std::string last_row_for(const std::string& name, const std::string& path, int cols) {
    const std::string shown_name = message_text(name), shown_path = message_text(path);
    for (const std::string& row : {shown_name + "  " + shown_path + "  " + kReturn, shown_name + "  " + kReturn}) {
        if (text_columns(row) < cols) return row;
    }
    return kReturn;
}

class FigureScreen final : public PictureScreen {
public:
    FigureScreen(const std::string& pool_path, const std::string& name, bool utf8)
        : pool_path_(pool_path), name_(name), utf8_(utf8) {}
    void draw(Size size, std::vector<std::string>& rows, std::string& last_row) const override {
        LoadedFigure figure;
        std::string err;
        if (size.rows == 0) {  // no window: only the words
            rows.clear();
            last_row = message_text(name_) + "  " + kReturn;
            return;
        }
        if (!draw_loaded_figure(pool_path_, name_, size.cols, size.rows - 1, utf8_, figure, &err)) {
            rows.clear();
            last_row = err + "  " + kReturn;
            return;
        }
        rows = figure.lines;
        last_row = last_row_for(name_, figure.path, size.cols);
    }

private:
    const std::string& pool_path_;
    const std::string& name_;
    bool utf8_;
};

struct FigureFailure {
    std::string message;
};

void draw_failure(const FigureFailure& failure, Size, FrameWriter& out) {
    out.text(failure.message);
    out.text("\n\n");
    out.text(kReturn);
}

}  // namespace

Key view_figure(Console& console, const std::string& pool_path, const std::string& name) {
    const bool utf8 = console.charset() == Charset::utf8;
    // Drawn once first: a figure that cannot be drawn at all gets a screen of text.
    LoadedFigure figure;
    std::string err;
    const Size size = console.size();
    const bool drawable = size.rows == 0 || draw_loaded_figure(pool_path, name, size.cols, size.rows - 1, utf8, figure, &err);
    const FigureScreen picture(pool_path, name, utf8);
    const FigureFailure failure{err};
    const ScreenOf<FigureFailure> text(failure, draw_failure);
    if (drawable)
        console.show_picture(picture);
    else
        console.show(text);
    console.drain_keyboard();
    const Key key = console.read_key(kAnyKey);
    console.leave();
    return key;
}
