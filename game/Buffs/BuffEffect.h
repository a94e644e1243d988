#pragma once

// One running application of a status effect on a character's buff host.
// It merges with a running instance of the same asset when it starts, sits in
// the host's list while it runs and takes itself out when its time is used up
// (also in the middle of the host's walk over that list).

#include <memory>

#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class BuffObj;
class CharacterBuff;

class BuffEffect : public std::enable_shared_from_this<BuffEffect> {
public:
    explicit BuffEffect(const BuffObj* asset) : buffObj(asset) {}
    virtual ~BuffEffect() = default;
    BuffEffect(const BuffEffect&) = delete;
    BuffEffect& operator=(const BuffEffect&) = delete;

    // The asset this instance was made from; instances of the same asset object merge.
    const BuffObj* buffObj = nullptr;
    Ref<CharacterBuff> _characterBuff;
    // Applications merged into this one.
    int EffectCount = 0;
    float RemainingTime = 0.0f;

    // Takes over a running instance of the same asset (adding its time when the
    // asset is stackable), joins the host's list and runs the kind's start step.
    virtual void InitBuff(CharacterBuff& characterBuff);
    // Leaves the host's list, then runs the kind's end step.
    virtual void RemoveBuff();
    // One frame's worth of time; the instance ends itself once its time is up.
    virtual void Tick(float tickTime);
    // The kind's start and end steps.
    virtual void CreateBuffEffect() {}
    virtual void EndBuffEffect() {}
};

} // namespace game
