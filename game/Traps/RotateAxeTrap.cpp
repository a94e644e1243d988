#include "game/Traps/RotateAxeTrap.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(RotateAxeTrap);

void RotateAxeTrap::OnEnable()
{
    if (const Transform* const axe = Axe.Get()) Distance = Vector3::Distance(axe->Position(), transform().Position());
}

void RotateAxeTrap::Update()
{
    Angle += RotateSpeed * Time::DeltaTime();
    if (Transform* const axe = Axe.Get()) axe->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, Angle));
}

} // namespace game
