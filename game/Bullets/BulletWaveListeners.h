#pragma once

// The bullets that listen for the end of a wave. Tens of thousands of bullets
// come and go every few seconds, so instead of one listener each on the event
// manager (where every removal would search a chain that long), the enabled
// bullets sit in one list with O(1) join and leave, and a single listener on
// "FinishWave" and one on "EnterNextWave" pass each event to every bullet in
// the list.
//
// The manager is looked for only when a bullet joins an empty list and no
// live manager has the listeners yet (a scene load takes the old manager and
// its bullets away together); a scene without a manager costs nothing more
// and logs nothing.

#include <cstddef>
#include <cstdint>

#include "game/Common.h"

namespace game {

class Bullet;

class BulletWaveListeners {
public:
    BulletWaveListeners() = delete;

    // Called from the bullet's OnEnable and OnDisable.
    static void Join(Bullet& bullet);
    static void Leave(Bullet& bullet);

    // Bullets listening now.
    static std::size_t Count();
    static bool IsListening(const Bullet& bullet);

    // Where a bullet sits in the list; -1 while it is not listening. Copies
    // of a bullet start outside the list.
    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
        bool Listening() const { return index_ >= 0; }

    private:
        friend class BulletWaveListeners;
        std::int64_t index_ = -1;
    };

private:
    static void OnWaveFinish();
    static void OnEnterNextWave();
};

} // namespace game
