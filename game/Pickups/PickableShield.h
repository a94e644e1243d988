#pragma once

// A shield pickup: the character that collects it gets a one-charge Shield
// (see Shield.h) with a copy of ShieldVisual on it, unless something already
// sits on its shield chain: a character has at most one shield, and the
// second pickup is used up for nothing.
//
//     { "type": "PickableShield", "ShieldVisual": "templates/effects/ShieldBubble.json", "Info": "护盾" }

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableShield : public PickableObjects {
    ENGINE_COMPONENT(PickableShield)
public:
    TemplateRef ShieldVisual;

    void OnPick(Character& character) override;

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("ShieldVisual", ShieldVisual);
    }
};

} // namespace game
