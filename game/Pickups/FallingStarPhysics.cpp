/*
 * Sets the model's starting rotation once, then spins the model and sinks the object each frame;
 * without a Model the object still sinks.
 */
#include "game/Pickups/FallingStarPhysics.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(FallingStarPhysics);

void FallingStarPhysics::Start()
{
    if (GameObject* const model = Model.Get()) model->transform().SetRotation(Quaternion::Euler(StartRot));
}

void FallingStarPhysics::Update()
{
    const float dt = Time::DeltaTime();
    if (GameObject* const model = Model.Get()) model->transform().Rotate(Vector3::Up(), RotateSpeed * dt, Space::World);
    // Self space lets the object's own rotation steer the fall: turned upside down, it rises.
    transform().Translate(Vector3::Down() * (FallSpeed * dt), Space::Self);
}

} // namespace game
