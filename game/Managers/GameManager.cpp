#include "game/Managers/GameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/UI/UIController.h"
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
    InitUIManager();
    // With a consent screen in the screen flow the game starts through it: it
    // shows before the start screen on a first launch, and on every later one it
    // closes at once; either close raises "PrivicyPermitted", which starts the
    // game below. So the start screens are built once per launch.
    const UIManager* const ui = UIManager::Instance();
    const UIController* const flow = ui != nullptr ? ui->_controller.Get() : nullptr;
    if (flow != nullptr && flow->PrivicyPanel) {
        EventManager::TriggerEvent(EventNames::ValidatePrivicy);
        return;
    }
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
