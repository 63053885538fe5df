// The game in a browser page: the same runner as the desktop's, its frames driven by
// the browser's frame callback instead of a loop of our own, and its command line taken
// from the page's address (web/loader.js passes it as the program's arguments).

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

// clang-format off
EM_JS(void, qs_page_run_ended, (int code), {
    if (Module.onRunEnded) Module.onRunEnded(code);
});
// clang-format on

extern "C" void qs_page_sdl_needs();  // web/library_page.js

namespace {

struct Page {
    std::unique_ptr<qs::app::Runner> runner;
    bool headless = false;
};

// A headless run has no picture to keep in step with the screen: it plays as many
// fixed frames as fit in most of one browser frame, so a level's solution runs in
// seconds rather than at play speed, and the page still answers in between.
constexpr double kHeadlessBudgetMs = 12;

void frame(void* arg) {
    auto& page = *static_cast<Page*>(arg);
    if (!page.runner) return;
    bool more = true;
    if (page.headless) {
        const double start = emscripten_get_now();
        do more = page.runner->frame();
        while (more && emscripten_get_now() - start < kHeadlessBudgetMs);
    } else {
        more = page.runner->frame();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = page.runner->end();
    page.runner.reset();
    std::fflush(stdout);
    qs_page_run_ended(code);
}

}  // namespace

int main(int argc, char** argv) {
    qs_page_sdl_needs();
    std::vector<std::string> args(argv + 1, argv + argc);
    int exit_code = 0;
    auto options = qs::app::options_from_command_line(args, exit_code);
    if (!options) {
        qs_page_run_ended(exit_code);
        return exit_code;
    }
    // The window is the page's canvas, as large as the page lays it out, unless the
    // address asked for a size.
    if (std::find(args.begin(), args.end(), "--window") == args.end()) {
        double w = 0, h = 0;
        if (emscripten_get_element_css_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w >= 1 && h >= 1) {
            options->window_width = static_cast<int>(w);
            options->window_height = static_cast<int>(h);
        }
    }
    static Page page;
    page.headless = options->headless;
    page.runner = std::make_unique<qs::app::Runner>(*options);
    if (!page.runner->begin()) {
        page.runner.reset();
        qs_page_run_ended(1);
        return 1;
    }
    // Never returns: the browser calls frame() from here on.
    emscripten_set_main_loop_arg(frame, &page, 0, true);
    return 0;
}
