/*
 * Carries a pickup from its first frame to its removal. Start enters it in the level's list and
 * switches its collider off; Update switches the collider back on and later pulls the pickup
 * toward the player. OnTriggerStay filters touches and passes the first valid one to the virtual
 * OnPick, where derived kinds add their effect around the base removal.
 */
#include "game/Pickups/PickableObjects.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(PickableObjects);

namespace {
// Initialised for its side effect, declaring the label template; no code reads the constant
// itself.
[[maybe_unused]] const bool kLabelDeclared = Resources::Declare<GameObject>(PickableObjects::kLabelResource);
} // namespace

void PickableObjects::OnEnable()
{
    EventManager::StartListening(EventNames::FinishEquipWeapon,
                                 EventManager::Listener(this, &PickableObjects::SetMoveToPlayer));
}

void PickableObjects::OnDisable()
{
    // Names the same object and method pair as OnEnable, so that the listener added there is the
    // one removed.
    EventManager::StopListening(EventNames::FinishEquipWeapon,
                                EventManager::Listener(this, &PickableObjects::SetMoveToPlayer));
}

void PickableObjects::SetMoveToPlayer() { moveToPlayer = true; }

void PickableObjects::Start()
{
    if (LevelManager* const level = LevelManager::Instance()) level->RegisterPickUp(this);
    _collider = GetComponent<Collider>();
    if (Collider* const collider = _collider.Get()) collider->SetEnabled(false);
    StartTime = Time::TimeSinceStart();
    if (!Info.empty()) CreateLabel();
}

void PickableObjects::CreateLabel()
{
    InfoObj = Resources::Load<GameObject>(kLabelResource);
    UIManager* const ui = UIManager::Instance();
    if (InfoObj == nullptr || ui == nullptr) return;
    GameObject* const label = ui->CreateFollowUI(InfoObj, &gameObject(), InfoOffset);
    if (label == nullptr) return;
    info = label;
    UIElementController::SetTextColor(label, infoColor);
    UIElementController::SetText(label, Info);
}

void PickableObjects::Update()
{
    // With StartTime 10 and EnableDelay 0.5, the collider comes on in the first frame later than
    // 10.5.
    if (Collider* const collider = _collider.Get();
        collider != nullptr && !collider->Enabled() && Time::TimeSinceStart() - StartTime > EnableDelay) {
        collider->SetEnabled(true);
    }
    if (!moveToPlayer) return;
    const LevelManager* const level = LevelManager::Instance();
    if (level == nullptr || !level->PlayerExist()) return;
    // Per frame, not per second: the pull goes on while the game is paused.
    const Vector3 position = transform().Position();
    const Vector3 player = level->CurrentPlayer->transform().Position();
    // A distance of 10 becomes 9, then 8.1: the steps shrink, so collection relies on the
    // colliders overlapping and not on the positions becoming equal.
    transform().SetPosition(position + (player - position) * kPullShare);
}

void PickableObjects::OnTriggerStay(GameObject& other)
{
    if (picked_ || !Pickable) return;
    Character* const character = other.GetComponent<Character>();
    if (character == nullptr || character->Team != Character::CharacterTeam::Player) return;
    // Set before OnPick because the object outlives its Destroy call for a while and may report
    // further overlaps.
    picked_ = true;
    OnPick(*character);
}

void PickableObjects::OnPick(Character& /*character*/)
{
    if (LevelManager* const level = LevelManager::Instance()) level->RemovePickUp(this);
    PickFeedback.PlayFeedback(transform().Position());
    if (GameObject* const label = info.Get()) Destroy(label);
    Destroy(&gameObject());
}

void PickableObjects::OnDestroy()
{
    // Covers a pickup destroyed without going through OnPick.
    if (GameObject* const label = info.Get()) Destroy(label);
}

} // namespace game
