/*
 * Plays a feedback's sound and spawns its particles at the given point, skipping either one that
 * is not set.
 */
#include "game/Utils/Feedback.h"

#include "engine/core/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "game/Utils/AudioToolKit.h"

namespace game {

void Feedback::PlayFeedback(Vector3 FeedbackPos) const
{
    if (SFX != nullptr) AudioToolKit::Play(SFX, Volume);
    if (const GameObject* const particles = Particles.Get()) Instantiate(*particles, FeedbackPos, Quaternion::Identity());
}

} // namespace game
