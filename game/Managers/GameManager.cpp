/*
 * Raises the event that opens the game, once at start and again on each consent event while this
 * component is enabled.
 */
#include "game/Managers/GameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(GameManager);

void GameManager::InitUIManager()
{
    if (UIManager* const ui = UIManager::Instance()) ui->Init();
}

void GameManager::StartGame() { EventManager::TriggerEvent(EventNames::GameStart); }

void GameManager::Start()
{
    // The UI is initialised first, so its setup has run when the "GameStart" listeners are called.
    InitUIManager();
    EventManager::TriggerEvent(EventNames::GameStart);
}

void GameManager::OnEnable()
{
    EventManager::StartListening(EventNames::PrivicyPermitted, EventManager::Listener(this, &GameManager::StartGame));
}

void GameManager::OnDisable()
{
    EventManager::StopListening(EventNames::PrivicyPermitted, EventManager::Listener(this, &GameManager::StartGame));
}

} // namespace game
