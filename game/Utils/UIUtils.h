#pragma once

// Hangs UI under a parent the way every panel, follow label and damage number
// is made: unit local scale, at the parent's origin, keeping the rectangle size
// the template was made with. Only the rotation keeps its world value.
//
// "Rectangle size" here is the size the element's rectangle stores (its
// RectTransform SizeDelta): for an element pinned at a point its width and
// height, for one stretched with its parent its margins, so a full-screen panel
// stays full-screen under any canvas.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class UIUtils {
public:
    // A copy of the template under `trans`; null (error line) when it cannot be made.
    static GameObject* CreateChildUI(Transform* trans, const GameObject& targetObj);
    // The same for an existing object; returns it.
    static GameObject* SetChildUI(Transform* trans, GameObject* obj);
    // Destroys every child's object (they go at the end of the frame).
    static void DestroyAllChildren(Transform& transform);
};

} // namespace game
