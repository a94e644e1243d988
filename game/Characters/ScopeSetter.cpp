/*
 * Caches the sibling Image on waking; each update then does nothing if that reference no longer
 * yields an image.
 */
#include "game/Characters/ScopeSetter.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(ScopeSetter);

void ScopeSetter::Awake() { image = GetComponent<Image>(); }

void ScopeSetter::Update()
{
    if (Image* const img = image.Get()) img->material().SetVector(kObjScreenPos, Vector4{0.5f, 0.5f, 0.0f, 0.0f});
}

} // namespace game
