#pragma once

// Base of everything that draws: a material of its own, a sorting layer and an order within
// it. While a renderer is enabled on an active scene object it sits on one list, which the
// render system reads each frame instead of walking the scene; prototypes never get there.
//
// Draw order: lower SortingLayer first, then lower SortingOrder, then the farther object
// (larger z) first, then the order renderers were enabled in.

#include <cstdint>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

class DrawContext;
struct OrthoView;

// What a renderer needs to draw itself this frame.
struct RenderFrame {
    DrawContext& draw;
    const OrthoView& view;
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The renderer's own material (each copy of a template has its own).
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void SetMaterial(const Material& m) { material_ = m; }

    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    virtual void Draw(RenderFrame& frame) = 0;

    // Renderers currently enabled on active scene objects, in the order they were enabled
    // (with holes closed by moving the last one in).
    static std::span<Renderer* const> Enabled();
    // Monotonic stamp of the last time this renderer was put on the list; breaks draw-order ties.
    uint64_t EnableStamp() const { return enableStamp_; }

    template <class V>
    void Fields(V& v)
    {
        v("Material", material_);
        v("SortingLayer", sortingLayer_);
        v("SortingOrder", sortingOrder_);
    }

protected:
    Renderer() = default;
    // A copy starts off the list; it joins when it is enabled.
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Join();
    void Leave();

    Material material_;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    int32_t listIndex_ = -1;
    uint64_t enableStamp_ = 0;
};

} // namespace engine
