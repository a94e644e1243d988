#pragma once

// The number that pops up where a character takes damage: placed once over the
// character (it does not follow it), written in the shortest decimal form of
// the amount ("25", "-3", "2.5"), in the blue font while the player holds more
// than half its stars, else the normal one; damage the player itself takes is
// written in the hurt font when one is set, so hits taken never read as hits dealt. It removes itself 4 seconds of game
// time after its first frame, so it stands still while the game is paused.
//
// UIManager::CreateDamageUI makes the copy of the template, adds this, and
// calls Init.

#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace game {

class UIDamage final : public Behaviour {
    ENGINE_COMPONENT(UIDamage)
    UIDamage() = default;

    static constexpr float kLifeTime = 4.0f;

    Ref<GameObject> Target;
    Vector3 Offset;
    Ref<Text> text;
    float Damage = 0.0f;
    AssetRef<FontAsset> NormalTFont;
    AssetRef<FontAsset> BlueTFont;
    // For damage the player takes; unset: the dealt-damage rule.
    AssetRef<FontAsset> HurtTFont;

    // Chooses the font, places the number over Target once and writes it.
    void Init();
    void SetTarget(GameObject* target) { Target = target; }
    void SetOffset(Vector3 offset) { Offset = offset; }
    void SetDamage(float damage) { Damage = damage; }

    // The blue font starts above half the stars: with 9 at most, from 5 on.
    static bool UsesBlueFont(bool playerExists, int starCount, int maxStarCount);
    // The shortest text that reads back as the same float.
    static std::string DamageText(float damage);

    template <class V>
    void Fields(V& v)
    {
        v("Target", Target);
        v("Offset", Offset);
        v("text", text);
        v("Damage", Damage);
        v("NormalTFont", NormalTFont);
        v("BlueTFont", BlueTFont);
        v("HurtTFont", HurtTFont);
    }

protected:
    void Start() override;

private:
    Routine RemoveLater();
};

} // namespace game
