/*
 * Runs one ImGui context per layer, from font setup through the frame cycle to the draw data a
 * renderer reads. Each frame goes begin_frame, widget and draw-list calls, end_frame, then
 * draw_data. ImGui keeps its current context in a global, so the methods switch to their own
 * context before touching ImGui, which lets several layers coexist. A null window_ marks a
 * headless layer, which skips the SDL backend and takes no events.
 */
#include "engine/render/ui_layer.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <filesystem>

#include "engine/render/gl_context.h"

namespace qs::render {
namespace {

// Fonts that come with common system packages, best first.
constexpr const char* system_fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
};

// The error_code overload makes a failed probe count as unreadable instead of throwing.
bool readable(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::unique_ptr<UiLayer> UiLayer::create_headless(int width, int height, const UiDesc& desc) {
    std::unique_ptr<UiLayer> ui(new UiLayer());
    ui->init(desc, 1);
    // init puts back whichever context was current before, so without this switch the size could
    // land in another layer's IO.
    ui->make_current();
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    return ui;
}

std::unique_ptr<UiLayer> UiLayer::create_for_window(const GlContext& context, const UiDesc& desc) {
    std::unique_ptr<UiLayer> ui(new UiLayer());
    ui->window_ = context.window();
    ui->init(desc, context.pixel_density());
    ui->make_current();
    // The backend attaches to the current context, so this has to follow make_current.
    ImGui_ImplSDL2_InitForOpenGL(context.window(), context.native_context());
    return ui;
}

void UiLayer::init(const UiDesc& desc, float density) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    density_ = density > 0 ? density : 1;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // layout lives in code, not in a file beside the binary
    io.LogFilename = nullptr;

    std::string path = desc.font_path;
    // An unreadable requested font falls back to the first system font found, and path stays empty
    // if there is none.
    if (!readable(path)) {
        path.clear();
        for (const char* p : system_fonts)
            if (readable(p)) {
                path = p;
                break;
            }
    }
    // Rasterised at the screen's density and scaled back, so text is sharp on dense
    // screens and the same size in points everywhere.
    if (!path.empty()) font_ = io.Fonts->AddFontFromFileTTF(path.c_str(), desc.font_size * density_);
    // Still null when no file was found or loading failed; the built-in font then takes over.
    if (font_) {
        font_source_ = path;
    } else {
        ImFontConfig cfg;
        cfg.SizePixels = desc.font_size * density_;
        font_ = io.Fonts->AddFontDefault(&cfg);
        font_source_ = "built-in";
    }
    // At density 2 a 16-point font is rasterised at 32 pixels and drawn at scale 0.5, so it
    // measures 16 again.
    io.FontGlobalScale = 1.0f / density_;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas: NewFrame needs it
    ImGui::SetCurrentContext(previous ? previous : context_);
}

UiLayer::~UiLayer() {
    if (!context_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // The backend keeps its state in the context, so it shuts down before the context is
    // destroyed.
    if (window_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    // Restoring context_ itself would leave the global pointing at freed memory.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void UiLayer::make_current() const { ImGui::SetCurrentContext(context_); }

// True means the UI claims the event; the capture flags date from the latest NewFrame.
bool UiLayer::process_event(const SDL_Event& event) {
    if (!window_) return false;
    make_current();
    ImGui_ImplSDL2_ProcessEvent(&event);
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEMOTION: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void UiLayer::begin_frame(float dt) {
    make_current();
    if (in_frame_) ImGui::EndFrame();  // a frame never ended is dropped, not nested
    ImGuiIO& io = ImGui::GetIO();
    if (window_) ImGui_ImplSDL2_NewFrame();
    // The backend measures time itself; the game's clock wins so fixed-step runs agree.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    // Needs a positive time step: a dt of 0 or less has become 1/60 s by now.
    ImGui::NewFrame();
    in_frame_ = true;
}

void UiLayer::end_frame() {
    if (!in_frame_) return;
    make_current();
    ImGui::Render();
    in_frame_ = false;
    rendered_ = true;
}

ImDrawList* UiLayer::draw_list() const {
    if (!in_frame_) return nullptr;
    make_current();
    return ImGui::GetBackgroundDrawList();
}

ImDrawList* UiLayer::foreground_draw_list() const {
    if (!in_frame_) return nullptr;
    make_current();
    return ImGui::GetForegroundDrawList();
}

vec2 UiLayer::display_size() const {
    make_current();
    ImVec2 s = ImGui::GetIO().DisplaySize;
    return {s.x, s.y};
}

// Null before the first end_frame, and again from each begin_frame until its end_frame, since
// NewFrame invalidates the previous data.
ImDrawData* UiLayer::draw_data() const {
    if (!rendered_) return nullptr;
    make_current();
    return ImGui::GetDrawData();
}

bool UiLayer::wants_mouse() const {
    make_current();
    return ImGui::GetIO().WantCaptureMouse;
}

bool UiLayer::wants_keyboard() const {
    make_current();
    return ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace qs::render
