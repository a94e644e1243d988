/*
 * Keeps the process-wide list of enabled renderers. OnEnable joins it, OnDisable and the
 * destructor leave it, and listIndex_ remembers each renderer's slot (-1 when off the list), so
 * both take constant time without a search.
 */
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {
namespace {

struct RendererList {
    std::vector<Renderer*> items;
    uint64_t nextStamp = 1;
};

RendererList& List()
{
    static RendererList list;
    return list;
}

} // namespace

Renderer::Renderer(const Renderer& other)
    : Behaviour(other), material_(other.material_), sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_)
{
}

Renderer& Renderer::operator=(const Renderer& other)
{
    // The list slot and stamp are left alone: they belong to this object, not to its values.
    Behaviour::operator=(other);
    material_ = other.material_;
    sortingLayer_ = other.sortingLayer_;
    sortingOrder_ = other.sortingOrder_;
    return *this;
}

Renderer::~Renderer() { Leave(); }

std::span<Renderer* const> Renderer::Enabled() { return List().items; }

void Renderer::OnEnable() { Join(); }
void Renderer::OnDisable() { Leave(); }

void Renderer::Join()
{
    // A second join would list the renderer twice, so it is ignored and the old stamp stays.
    if (listIndex_ >= 0) {
        return;
    }
    RendererList& list = List();
    listIndex_ = static_cast<int32_t>(list.items.size());
    enableStamp_ = list.nextStamp++;
    list.items.push_back(this);
}

// Moves the last entry into the gap: when A leaves [A, B, C], the list becomes [C, B] and C's
// index becomes 0. If this is itself the last entry, the move changes nothing, and listIndex_ must
// be reset after it.
void Renderer::Leave()
{
    if (listIndex_ < 0) {
        return;
    }
    RendererList& list = List();
    const auto index = static_cast<std::size_t>(listIndex_);
    Renderer* last = list.items.back();
    list.items[index] = last;
    last->listIndex_ = listIndex_;
    list.items.pop_back();
    listIndex_ = -1;
}

} // namespace engine
