#pragma once

// Where a UI element sits on the screen, as the player would point at it.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace game::screentest {

// The element's rectangle in screen pixels (from the bottom-left), laid out as
// it is drawn now. Empty when the element is not under a canvas.
inline engine::UIRect ScreenRectOf(const engine::GameObject& element)
{
    if (engine::UISystem* ui = engine::UISystem::Current()) ui->Layout();
    const engine::Canvas* canvas = element.GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return {};
    const engine::UIRect local = engine::RectTransform::RectOf(element.transform());
    const engine::Vector2 corners[] = {local.Min(), {local.x + local.width, local.y}, {local.x, local.y + local.height},
                                       local.Max()};
    engine::Vector2 lo{1e9f, 1e9f};
    engine::Vector2 hi{-1e9f, -1e9f};
    for (const engine::Vector2 c : corners) {
        const engine::Vector3 world = element.transform().TransformPoint(engine::Vector3{c.x, c.y, 0.0f});
        const engine::Vector2 onCanvas = canvas->transform().InverseTransformPoint(world).XY();
        const engine::Vector2 screen = canvas->CanvasToScreenPoint(onCanvas);
        lo = {std::min(lo.x, screen.x), std::min(lo.y, screen.y)};
        hi = {std::max(hi.x, screen.x), std::max(hi.y, screen.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace game::screentest
