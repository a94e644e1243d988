#pragma once

// Where a frame goes: a desktop window, an offscreen surface written to PNG, or nowhere.
// The window and the offscreen surface share every line of drawing code; they differ only
// in what SDL renderer they hand out and in what Present does.

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

enum class BackendKind { None, Window, Offscreen };

// Portrait, a phone's shape.
inline constexpr int kDefaultScreenWidth = 540;
inline constexpr int kDefaultScreenHeight = 960;

struct WindowOptions {
    std::string title = "Game";
    int width = kDefaultScreenWidth;
    int height = kDefaultScreenHeight;
    bool vsync = true;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    virtual BackendKind Kind() const = 0;
    // The renderer drawing goes to; null for the none backend.
    virtual SDL_Renderer* Renderer() const = 0;
    // Size of the picture in pixels. Drawing always targets this size; a resized window scales
    // the picture to fit and keeps its aspect.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Shows the finished frame (window) or keeps it for SavePng (offscreen).
    virtual void Present() = 0;
    // Writes the last presented frame as a PNG. False, with an error line, when it cannot.
    virtual bool SavePng(const std::filesystem::path& file) = 0;

protected:
    RenderBackend(int width, int height) : width_(width), height_(height) {}

private:
    int width_ = kDefaultScreenWidth;
    int height_ = kDefaultScreenHeight;
};

// Each sets engine::Screen to its size. Null with an error line when SDL refuses.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options = {});
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width = kDefaultScreenWidth,
                                                      int height = kDefaultScreenHeight);
std::unique_ptr<RenderBackend> CreateNoneBackend(int width = kDefaultScreenWidth,
                                                 int height = kDefaultScreenHeight);

// The offscreen backend's picture, for tests that read pixels; null for other backends.
SDL_Surface* OffscreenSurface(const RenderBackend& backend);

} // namespace engine
