#pragma once

// The receiving side of a hit, found on the target's object: a fighter carries
// exactly one, its health component.

#include "game/Common.h"

namespace game {

class DMG;

class IDamagable {
public:
    virtual ~IDamagable() = default;

    virtual int health() const = 0;
    virtual void health(int value) = 0;
    // The carrier hands itself over; the receiver decides what the hit changes.
    virtual void OnReceiveDmgObj(DMG& dmg) = 0;
};

} // namespace game
