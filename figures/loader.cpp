#include "figures/loader.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

#include "figures/module_api.h"
#include "files/path_name.h"
#include "text/fail.h"
#include "text/message_text.h"

extern char** environ;

namespace {

struct Module {
    bool tried = false;
    std::string failure;  // why it could not be loaded; empty once it is
    PoolFigureDraw draw = nullptr;
    PoolFigureFree release = nullptr;
};

// The module's file: FIGURES_MODULE from the folder of the running program.
std::string module_path() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : "";
    const std::string folder = folder_of(program);
    return (folder.empty() ? "./" : folder) + FIGURES_MODULE;
}

Module& loaded_module() {
    static Module module;
    if (module.tried) return module;
    module.tried = true;
    const std::string path = module_path();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        module.failure = "figures cannot be shown: " + message_text(why != nullptr ? why : path);
        return module;
    }
    const auto api = reinterpret_cast<PoolFiguresApi>(dlsym(handle, "pool_figures_api"));
    module.draw = reinterpret_cast<PoolFigureDraw>(dlsym(handle, "pool_figure_draw"));
    module.release = reinterpret_cast<PoolFigureFree>(dlsym(handle, "pool_figure_free"));
    if (api == nullptr || api() != POOL_FIGURES_API || module.draw == nullptr || module.release == nullptr) {
        module.draw = nullptr;
        module.failure = "figures cannot be shown: `" + message_text(path) + "' is not this program's figures module";
    }
    return module;
}

}  // namespace

bool draw_loaded_figure(const std::string& pool_path, const std::string& name, int columns, int rows, bool utf8,
                        LoadedFigure& figure, std::string* err) {
    Module& module = loaded_module();
    if (module.draw == nullptr) return fail(err, module.failure);
    PoolFigureDrawing drawing{};
    const bool drawn = module.draw(pool_path.c_str(), name.c_str(), columns, rows, environ, utf8 ? 1 : 0, &drawing) != 0;
    if (drawn) {
        figure.path = drawing.path != nullptr ? drawing.path : "";
        figure.columns = drawing.columns;
        figure.rows = drawing.rows;
        figure.lines.clear();
        const char* line = drawing.lines;
        for (int i = 0; line != nullptr && i < drawing.line_count; ++i) {
            figure.lines.emplace_back(line);
            line += figure.lines.back().size() + 1;
        }
    } else if (err != nullptr) {
        *err = drawing.error != nullptr ? drawing.error : "the figure cannot be drawn";
    }
    module.release(&drawing);
    return drawn;
}
