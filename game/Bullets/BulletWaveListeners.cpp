#include "game/Bullets/BulletWaveListeners.h"

#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "game/Bullets/Bullet.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

namespace {

struct ListenerState {
    std::vector<Bullet*> bullets;
    // Reused by each event, so passing one on allocates nothing in steady
    // state; an event raised from inside another takes a copy of its own.
    std::vector<Bullet*> snapshot;
    bool passing = false;
    // The manager that holds the two forwarding listeners.
    Ref<EventManager> joinedManager;
};

ListenerState& State()
{
    static ListenerState state;
    return state;
}

} // namespace

void BulletWaveListeners::Join(Bullet& bullet)
{
    ListenerState& state = State();
    if (bullet.waveSlot_.Listening()) {
        return;
    }
    if (state.bullets.empty() && !state.joinedManager) {
        // Looked for without EventManager::instance(), which would report a
        // missing manager as an error: bullets are fine without one.
        if (FindObjectOfType<EventManager>() != nullptr) {
            EventManager::StartListening(EventNames::FinishWave, EventManager::Listener::FromFunction(&OnWaveFinish));
            EventManager::StartListening(EventNames::EnterNextWave,
                                         EventManager::Listener::FromFunction(&OnEnterNextWave));
            state.joinedManager = Ref<EventManager>(EventManager::instance());
        }
    }
    bullet.waveSlot_.index_ = static_cast<std::int64_t>(state.bullets.size());
    state.bullets.push_back(&bullet);
}

void BulletWaveListeners::Leave(Bullet& bullet)
{
    ListenerState& state = State();
    const std::int64_t index = bullet.waveSlot_.index_;
    if (index < 0) {
        return;
    }
    Bullet* const last = state.bullets.back();
    state.bullets[static_cast<std::size_t>(index)] = last;
    last->waveSlot_.index_ = index;
    state.bullets.pop_back();
    bullet.waveSlot_.index_ = -1;
}

std::size_t BulletWaveListeners::Count() { return State().bullets.size(); }

namespace {

// Calls `pass` on every bullet listening when the event began that is still
// listening when its turn comes: a handler may switch bullets off, which
// reorders the list.
template <class Pass>
void PassToListening(Pass pass)
{
    ListenerState& state = State();
    if (state.passing) {
        const std::vector<Bullet*> copy = state.bullets;
        for (Bullet* const bullet : copy) {
            if (BulletWaveListeners::IsListening(*bullet)) pass(*bullet);
        }
        return;
    }
    struct Passing {
        ListenerState& state;
        explicit Passing(ListenerState& s) : state(s) { state.passing = true; }
        ~Passing()
        {
            state.snapshot.clear();
            state.passing = false;
        }
    } const passing(state);
    state.snapshot.assign(state.bullets.begin(), state.bullets.end());
    for (Bullet* const bullet : state.snapshot) {
        if (BulletWaveListeners::IsListening(*bullet)) pass(*bullet);
    }
}

} // namespace

bool BulletWaveListeners::IsListening(const Bullet& bullet) { return bullet.waveSlot_.Listening(); }

void BulletWaveListeners::OnWaveFinish()
{
    PassToListening([](Bullet& bullet) { bullet.WaveFinish(); });
}

void BulletWaveListeners::OnEnterNextWave()
{
    PassToListening([](Bullet& bullet) { bullet.EnterNextWave(); });
}

} // namespace game
