/*
 * Plays the wipe as two routines, entered through a state machine that Start builds. FadeOut_Enter
 * closes the circle, has MySceneManager build the stage and enters FadeIn; FadeIn_Enter opens the
 * circle again and destroys the panel. Both draw by writing to the image's material, and sceneIdx
 * is read once the circle has closed, so it must be set by then.
 */
#include "game/Scene/SceneController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/Managers/LevelManager.h"
#include "game/Scene/MySceneManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(SceneController);

// Leaves out playerObj, move, image and stateMachine: the machine is held by a unique_ptr and its
// callbacks capture the source's this, so the copy gets its own set in Start.
SceneController::SceneController(const SceneController& other)
    : Behaviour(other),
      DelayTime(other.DelayTime),
      FadeOutTime(other.FadeOutTime),
      FadeInTime(other.FadeInTime),
      flyUpTime(other.flyUpTime),
      FadeoutInitPosition(other.FadeoutInitPosition),
      closeCurve(other.closeCurve),
      openCurve(other.openCurve),
      sceneIdx(other.sceneIdx),
      TargetExist(other.TargetExist),
      TargetPos(other.TargetPos)
{
}

Material* SceneController::mat() const
{
    Image* const img = image.Get();
    return img != nullptr ? &img->material() : nullptr;
}

void SceneController::Start()
{
    stateMachine = std::make_unique<StateMachine<TranslationEnum>>(*this);
    stateMachine->Configure(TranslationEnum::FadeOut).OnEnter([this] { return FadeOut_Enter(); });
    stateMachine->Configure(TranslationEnum::FadeIn).OnEnter([this] { return FadeIn_Enter(); });
    const LevelManager* const level = LevelManager::Instance();
    // Looked up before SetPlayerCollider and FocusOnTarget, which both work through playerObj.
    playerObj = level != nullptr && level->PlayerExist() ? &level->CurrentPlayer->gameObject() : nullptr;
    image = GetComponent<Image>();
    SetPlayerCollider(false);
    move = playerObj ? playerObj->GetComponent<PlayerMove>() : nullptr;
    FocusOnTarget();
    EventManager::TriggerEvent(EventNames::FadeOutStart);
    stateMachine->ChangeState(TranslationEnum::FadeOut);
}

void SceneController::FocusOnTarget()
{
    Material* const m = mat();
    if (m == nullptr) return;
    // A fixed target wins over the player, and TargetPos goes to the material as it is, without
    // the camera's conversion.
    if (TargetExist) {
        m->SetVector(Material::kScreenPosition, Vector4{TargetPos.x, TargetPos.y, TargetPos.z, 0.0f});
        return;
    }
    const Camera* const camera = Camera::Main();
    const GameObject* const player = playerObj.Get();
    if (camera == nullptr || player == nullptr) return;
    const Vector3 at = camera->WorldToScreenPoint(player->transform().Position());
    m->SetVector(Material::kScreenPosition, Vector4{at.x, at.y, at.z, 0.0f});
}

Routine SceneController::FadeOut_Enter()
{
    const float s = Time::TimeSinceStart();
    // A FadeOutTime of 0 skips the loop, so the stage is built straight away.
    while (Time::TimeSinceStart() < s + FadeOutTime) {
        const float elapsed = Time::TimeSinceStart() - s;
        const float v = Mathf::Clamp01(closeCurve.Evaluate(FadeOutTime > 0.0f ? elapsed / FadeOutTime : 1.0f));
        // With FadeOutTime 2 and a linear curve, 0.5 s gives v = 0.25 and a distance of 1875.
        SetDistance(kOpenDistance * (1.0f - v));
        if (elapsed > DelayTime) PushPlayerUp();
        // Repeated each frame because the push moves the player and the circle has to follow.
        FocusOnTarget();
        co_await NextFrame{};
    }
    // Runs after the closing loop, so the stage changes behind the closed circle. If the index is
    // refused, the old stage stays and the wipe still goes on to open.
    if (MySceneManager* const stages = MySceneManager::Instance()) stages->ChangeSceneByIndex(sceneIdx);
    if (GameObject* const player = playerObj.Get()) {
        // The body and the transform both get the new position, so the two agree.
        if (Rigidbody* const rb = player->GetComponent<Rigidbody>()) rb->SetPosition(FadeoutInitPosition);
        player->transform().SetPosition(FadeoutInitPosition);
    }
    stateMachine->ChangeState(TranslationEnum::FadeIn);
    co_return;
}

Routine SceneController::FadeIn_Enter()
{
    const float s = Time::TimeSinceStart();
    while (Time::TimeSinceStart() < s + FadeInTime) {
        PushPlayerUp();
        // Progress runs on flyUpTime, while FadeInTime decides when the loop ends. With a linear
        // curve, flyUpTime 4 and FadeInTime 2, the circle is only about half open, near 1250, when
        // the panel goes. Fields requires flyUpTime above 0, which keeps the division valid.
        const float v = Mathf::Clamp01(openCurve.Evaluate((Time::TimeSinceStart() - s) / flyUpTime));
        SetDistance(kOpenDistance * v);
        FocusOnTarget();
        co_await NextFrame{};
    }
    // Back on before the event, so listeners to FadeInFinish find the player collidable again.
    SetPlayerCollider(true);
    EventManager::TriggerEvent(EventNames::FadeInFinish);
    Destroy(&gameObject());
}

void SceneController::SetDistance(float distance) const
{
    // Without an image there is no material to write to; the wipe's timing, stage change and
    // events still run.
    if (Material* const m = mat()) m->SetFloat(Material::kDistance, distance);
}

void SceneController::PushPlayerUp() const
{
    if (PlayerMove* const mover = move.Get()) mover->Move(Vector2{0.0f, 1.0f}, 1.0f);
}

void SceneController::SetPlayerCollider(bool on) const
{
    GameObject* const player = playerObj.Get();
    if (player == nullptr) return;
    if (SphereCollider* const collider = player->GetComponent<SphereCollider>()) collider->SetEnabled(on);
}

} // namespace game
