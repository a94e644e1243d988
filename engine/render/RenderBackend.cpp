/*
 * Builds the three kinds of picture target and owns their SDL objects. Each Create function checks
 * the size first, acquires its SDL pieces one by one, undoes the earlier ones if a later one
 * fails, and sets Screen only once nothing more can fail in SDL. The finished backend takes over
 * the raw pointers and releases them in its destructor, so callers hold just the unique_ptr. A
 * null result has already been logged.
 */
#include "engine/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

// Keeps the picture in a surface of its own so a test or a screenshot can read it without a
// display. SDL's software renderer needs no video subsystem at all.
class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width, int height, SDL_Surface* surface, SDL_Renderer* renderer)
        : RenderBackend(width, height), surface_(surface), renderer_(renderer)
    {
    }
    // The software renderer draws into surface_, so it is destroyed while the surface still
    // exists. Textures made from this renderer must be released before the backend.
    ~OffscreenBackend() override
    {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    BackendKind Kind() const override { return BackendKind::Offscreen; }
    SDL_Renderer* Renderer() const override { return renderer_; }
    // The software renderer writes straight into the surface; there is nothing to flip.
    void Present() override { SDL_RenderFlush(renderer_); }
    bool SavePng(const std::filesystem::path& file) override
    {
        // SDL queues draw calls. Without this flush a save made before Present could miss the
        // latest ones, because IMG_SavePNG reads the surface's memory directly.
        SDL_RenderFlush(renderer_);
        if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
            Log::Error("render: cannot write {}: {}", file.string(), IMG_GetError());
            return false;
        }
        return true;
    }
    // The pointer is lent: the backend still owns the surface, and it dies with the backend.
    SDL_Surface* Surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

class WindowBackend final : public RenderBackend {
public:
    WindowBackend(int width, int height, SDL_Window* window, SDL_Renderer* renderer)
        : RenderBackend(width, height), window_(window), renderer_(renderer)
    {
    }
    // Undoes CreateWindowBackend in reverse: renderer, then window, then the video subsystem. SDL
    // counts subsystem starts, so this quit pairs with that function's one init.
    ~WindowBackend() override
    {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    BackendKind Kind() const override { return BackendKind::Window; }
    SDL_Renderer* Renderer() const override { return renderer_; }
    void Present() override { SDL_RenderPresent(renderer_); }
    // Reads back what the window holds, at the window's real size (letterbox included).
    bool SavePng(const std::filesystem::path& file) override
    {
        int w = 0;
        int h = 0;
        // The output size can differ from Width() and Height() after a resize or on a high-DPI
        // display. A 540x960 picture in a window enlarged to 1000x960 pixels needs a 1000x960
        // surface. A zero size is refused along with an SDL error.
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
            Log::Error("render: cannot read the window size for {}: {}", file.string(), SDL_GetError());
            return false;
        }
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot == nullptr) {
            Log::Error("render: cannot make a surface for {}: {}", file.string(), SDL_GetError());
            return false;
        }
        // The format requested here must equal the one the surface was created with, since SDL
        // writes converted pixels straight into its memory, row by row using pitch.
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        if (!ok) {
            Log::Error("render: cannot read the window for {}: {}", file.string(), SDL_GetError());
        } else if (IMG_SavePNG(shot, file.string().c_str()) != 0) {
            Log::Error("render: cannot write {}: {}", file.string(), IMG_GetError());
            // Falls through instead of returning, so the surface is freed on success and on both
            // failures.
            ok = false;
        }
        SDL_FreeSurface(shot);
        return ok;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Stands in when no picture is wanted. Its null renderer and its Kind are what callers test to
// skip drawing, while the size is still kept and reported.
class NoneBackend final : public RenderBackend {
public:
    NoneBackend(int width, int height) : RenderBackend(width, height) {}
    BackendKind Kind() const override { return BackendKind::None; }
    SDL_Renderer* Renderer() const override { return nullptr; }
    void Present() override {}
    bool SavePng(const std::filesystem::path& file) override
    {
        Log::Error("render: cannot write {}: nothing is drawn without a window or offscreen surface",
                   file.string());
        return false;
    }
};

// Both sides must lie in 1..16384, ends included: 16384x1 passes, 0x960 and 16385x960 fail. The
// word in what only tells the log which kind of backend was asked for.
bool ValidSize(int width, int height, const char* what)
{
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384) {
        return true;
    }
    Log::Error("render: {} size {}x{} is out of range (1..16384)", what, width, height);
    return false;
}

} // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height)
{
    if (!ValidSize(width, height, "offscreen")) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error("render: cannot make an offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error("render: cannot make a software renderer: {}", SDL_GetError());
        // No backend exists yet to own the surface, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // A new SDL renderer starts with blending off, which would make translucent fills overwrite
    // what lies beneath them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Screen::SetSize(width, height);
    return std::make_unique<OffscreenBackend>(width, height, surface, renderer);
}

// Each failure path releases exactly what was acquired before it, so a new step added in the
// middle needs its own undo in all the paths after it.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options)
{
    if (!ValidSize(options.width, options.height, "window")) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("render: cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error("render: cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    // Index -1 lets SDL pick the first driver that supports the requested flags. The software
    // attempt below does not pass the vsync flag on.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr) {
        // A machine without a GPU driver still gets a picture.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error("render: cannot make a renderer for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Drawing targets the fixed picture size; SDL scales it into the window, letterboxed so the
    // aspect stays, and maps pointer events back into picture pixels.
    SDL_RenderSetLogicalSize(renderer, options.width, options.height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The screen gets the picture size, not the window's, to match the logical size set above. It
    // stays that way when the user resizes the window.
    Screen::SetSize(options.width, options.height);
    return std::make_unique<WindowBackend>(options.width, options.height, window, renderer);
}

std::unique_ptr<RenderBackend> CreateNoneBackend(int width, int height)
{
    if (!ValidSize(width, height, "screen")) {
        return nullptr;
    }
    Screen::SetSize(width, height);
    return std::make_unique<NoneBackend>(width, height);
}

// The downcast relies on Kind: a backend may answer Offscreen only if it really is an
// OffscreenBackend.
SDL_Surface* OffscreenSurface(const RenderBackend& backend)
{
    if (backend.Kind() != BackendKind::Offscreen) {
        return nullptr;
    }
    return static_cast<const OffscreenBackend&>(backend).Surface();
}

} // namespace engine
