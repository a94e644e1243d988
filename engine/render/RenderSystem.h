#pragma once

// Draws the frame: every enabled renderer on an active object of this world, sorted (see
// Renderer.h), through the main camera's view, then the scene's lighting over them (ambient
// light, fog, the main camera's post-processing volume: see RenderSettings.h), then the
// screen overlays (the UI) in their order, then presents. With the none backend it does nothing at all: no list is read, no
// trail is sampled.
//
// Trails are sampled late in every frame (after the camera rig) whenever the backend makes
// pictures, even on frames that are not drawn, so a screenshot taken at the end of a run
// shows them as the player would have seen them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class DrawContext;
class Renderer;
class TextCache;

class RenderSystem final : public WorldSystem {
public:
    // A null backend is treated as the none backend.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    RenderBackend& Backend() { return *backend_; }
    // Null for the none backend.
    TextCache* Text() { return text_.get(); }

    // When off, frames are not drawn by the world's render step; DrawFrame still draws one.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool DrawEveryFrame() const { return drawEveryFrame_; }

    // Draws and presents one frame now.
    void DrawFrame();
    // Writes the last drawn frame (see RenderBackend::SavePng).
    bool SavePng(const std::filesystem::path& file) { return backend_->SavePng(file); }

    // Screen-space drawing after the world, lower order first. Returns a token for removal.
    using Overlay = std::function<void(DrawContext&)>;
    uint64_t AddOverlay(int order, Overlay draw);
    void RemoveOverlay(uint64_t token);

    // Renderers drawn in the last drawn frame.
    std::size_t LastDrawnCount() const { return lastDrawn_; }
    // Frames drawn so far.
    uint64_t FramesDrawn() const { return framesDrawn_; }

    void LateFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    struct Item {
        int layer = 0;
        int order = 0;
        float z = 0.0f;
        uint64_t stamp = 0;
        Renderer* renderer = nullptr;
    };
    struct OverlayEntry {
        int order = 0;
        uint64_t token = 0;
        Overlay draw;
    };

    bool Draws() const { return backend_->Kind() != BackendKind::None; }
    // Over the world, under the UI: ambient light, fog, the main camera's post-processing.
    static void DrawLighting(DrawContext& draw, const Camera* camera);

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<TextCache> text_;
    std::vector<Item> items_;
    std::vector<OverlayEntry> overlays_;
    uint64_t nextOverlayToken_ = 1;
    std::size_t lastDrawn_ = 0;
    uint64_t framesDrawn_ = 0;
    bool drawEveryFrame_ = true;
};

} // namespace engine
