/*
 * Looks up the Rigidbody once at start, then shifts it by the input axes on each physics step,
 * doing nothing while there is no body.
 */
#include "game/Characters/PlayerTestMove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace game {

void PlayerTestMove::Start()
{
    rg = GetComponent<Rigidbody>();
    if (!rg) Log::Error("PlayerTestMove on \"{}\": no Rigidbody on the object; it cannot move", gameObject().name);
}

void PlayerTestMove::FixedUpdate()
{
    Rigidbody* const body = rg.Get();
    if (body == nullptr) return;
    const Vector3 step(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"), 0.0f);
    // At Speed 5 and a 0.02 s step, a full axis moves 0.1 units.
    body->MovePosition(body->Position() + step * Speed * Time::FixedDeltaTime());
}

REGISTER_COMPONENT(PlayerTestMove);

} // namespace game
