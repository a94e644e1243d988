#pragma once

// A status-effect asset (burn, freeze...): how long one application lasts and
// whether a new application adds to the time of a running one. Assets are
// shared and never written in play; every hit makes a fresh BuffEffect from
// one through CreateBuff, and that effect runs on the target's CharacterBuff.
//
// Kinds derive from BuffObj and register with
//     REGISTER_ASSET_KIND(BuffObj, FireBuff, "FireBuff");

#include <memory>
#include <string>

#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

class BuffEffect;

class BuffObj {
public:
    BuffObj() = default;
    virtual ~BuffObj() = default;

    std::string name;
    // Seconds one application lasts.
    float BuffTime = 0.0f;
    // A new application adds to the remaining time of a running one instead of restarting it.
    bool Stackable = false;

    // A new run-time instance of this asset's kind, holding this asset.
    virtual std::shared_ptr<BuffEffect> CreateBuff() const = 0;

    template <class V>
    void Fields(V& v)
    {
        v("BuffTime", BuffTime);
        v("Stackable", Stackable);
    }
};

} // namespace game
