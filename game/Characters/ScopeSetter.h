#pragma once

// Feeds the screen centre, (0.5, 0.5) in 0..1 screen coordinates, to the
// "_ObjScreenPos" vector of its UI image's material every frame.
//
// In a template, beside an Image: { "type": "ScopeSetter" }

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Common.h"

namespace game {

class ScopeSetter final : public Behaviour {
    ENGINE_COMPONENT(ScopeSetter)
    ScopeSetter() = default;

    static constexpr std::string_view kObjScreenPos = "_ObjScreenPos";

    Ref<Image> image;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
