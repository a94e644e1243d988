/*
 * Gathers the enabled renderers of its world, sorts them and draws them through one DrawContext,
 * then lays lighting and overlays on top and presents. LateFrame samples trails whether or not the
 * frame will be drawn, Render draws only while drawEveryFrame_ is on, and EndFrame passes the end
 * of the frame on to the text cache. Drawing and sampling both return at once when the backend
 * kind is None.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/camera/Camera.h"
#include "engine/camera/OrthoView.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The picture without a main camera: the origin in the middle, ten units top to bottom.
constexpr Color kNoCameraBackground = Color(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend))
{
    // These settings are shared by the whole process, so building a second render system also
    // resets what the first one shows.
    RenderSettings::Reset();
    if (!backend_) {
        backend_ = CreateNoneBackend();
    }
    if (backend_->Renderer() != nullptr) {
        text_ = std::make_unique<TextCache>(backend_->Renderer());
    }
}

RenderSystem::~RenderSystem()
{
    // Textures belong to the renderer: release them before it goes.
    text_.reset();
    backend_.reset();
}

uint64_t RenderSystem::AddOverlay(int order, Overlay draw)
{
    // Tokens count up from 1 and are not reused, so removing with a stale token, or with 0, takes
    // nothing out.
    const uint64_t token = nextOverlayToken_++;
    OverlayEntry entry{order, token, std::move(draw)};
    // Stable among equal orders: added later, drawn later.
    const auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                     [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, std::move(entry));
    return token;
}

void RenderSystem::RemoveOverlay(uint64_t token)
{
    std::erase_if(overlays_, [token](const OverlayEntry& e) { return e.token == token; });
}

void RenderSystem::LateFrame()
{
    if (!Draws()) {
        return;
    }
    const float now = Time::TimeSinceStart();
    World* world = GetWorld();
    for (TrailRenderer* trail : TrailRenderer::EnabledTrails()) {
        // EnabledTrails() is one static list, so trails of other worlds turn up in it and are
        // passed over here.
        if (trail->gameObject().GetWorld() == world) {
            trail->Sample(now);
        }
    }
}

void RenderSystem::Render()
{
    if (drawEveryFrame_) {
        DrawFrame();
    }
}

void RenderSystem::DrawFrame()
{
    if (!Draws()) {
        return;
    }
    const Camera* camera = Camera::Main();
    OrthoView view;
    if (camera != nullptr) {
        view = camera->View();
    }
    // The picture's own size; the backend made the screen that size when it opened.
    view.width = backend_->Width();
    view.height = backend_->Height();

    World* world = GetWorld();
    items_.clear();
    for (Renderer* r : Renderer::Enabled()) {
        // With no world set the filter is off and every enabled renderer is drawn.
        if (world != nullptr && r->gameObject().GetWorld() != world) {
            continue;
        }
        items_.push_back({r->SortingLayer(), r->SortingOrder(), r->transform().Position().z, r->EnableStamp(), r});
    }
    // std::sort is not stable, so the enable stamp has to settle full ties. Layer 0 with order 5
    // still draws before layer 1 with order 0.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Farther from the camera (larger z) first, so nearer things cover it.
        if (a.z != b.z) return a.z > b.z;
        return a.stamp < b.stamp;
    });

    DrawContext draw(backend_->Renderer(), backend_->Width(), backend_->Height(), text_.get());
    draw.Clear(camera != nullptr ? camera->BackgroundColor() : kNoCameraBackground);
    RenderFrame frame{draw, view};
    for (const Item& item : items_) {
        item.renderer->Draw(frame);
    }
    DrawLighting(draw, camera);
    // An overlay must not add or remove overlays while it draws: this loop walks the live vector,
    // and a change could invalidate its iterators.
    for (const OverlayEntry& overlay : overlays_) {
        draw.Flush();
        // An overlay that throws a std::exception costs only its own drawing; the later ones still
        // run and the frame is presented.
        try {
            overlay.draw(draw);
        } catch (const std::exception& e) {
            Log::Error("render: screen overlay failed: {}", e.what());
        }
    }
    draw.Flush();
    backend_->Present();
    lastDrawn_ = items_.size();
    ++framesDrawn_;
}

void RenderSystem::DrawLighting(DrawContext& draw, const Camera* camera)
{
    // Ambient goes first so that it tints the world but not the fog laid over it.
    draw.Modulate(RenderSettings::AmbientLight());
    const float distance = camera != nullptr ? std::fabs(camera->transform().Position().z) : 10.0f;
    const float fog = RenderSettings::FogAmount(distance);
    if (fog > 0.0f) {
        Color c = RenderSettings::FogColor();
        // The fog share replaces the colour's own alpha, so the alpha given to SetFogColor has no
        // effect here.
        c.a = fog;
        draw.FillRect(0.0f, 0.0f, static_cast<float>(draw.Width()), static_cast<float>(draw.Height()), c);
    }
    if (camera != nullptr) {
        if (const PostProcessVolume* const volume = camera->GetComponent<PostProcessVolume>()) {
            if (volume->IsActiveAndEnabled()) volume->Apply(draw);
        }
    }
    draw.Flush();
}

void RenderSystem::EndFrame()
{
    if (text_) {
        text_->EndFrame();
    }
}

} // namespace engine
