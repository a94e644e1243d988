/*
 * Keeps two labels in step with the game. Opening subscribes to gold changes and to the next-wave
 * event and writes both labels at once, since the notices only cover later changes. The wave
 * subscription is tracked by listensWave_ and is dropped on closing or on destruction, whichever
 * comes first.
 */
#include "game/UI/MainScenePanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Managers/LevelManager.h"
#include "game/Save/SharedData.h"
#include "game/UI/UIElementController.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(MainScenePanelController);

MainScenePanelController::MainScenePanelController(const MainScenePanelController& other)
    : UIPanelController(other)
    , WaveText(other.WaveText)
    , GoldText(other.GoldText)
    , ExpBar(other.ExpBar)
{
}

std::string MainScenePanelController::WaveLabel(int waveIndex) { return "第" + std::to_string(waveIndex) + "波"; }

void MainScenePanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    // The HUD's object is passed as the owner, which ends this subscription with the object;
    // closing does not remove it. The callback ignores its argument because UpdateGoldText reads
    // the value itself.
    SharedData::Gold.Register([this](int) { UpdateGoldText(); }, gameObject());
    UpdateGoldText();
    UpdateWaveText();
    // Guards against a second subscription if the panel is opened again without closing.
    if (!listensWave_) {
        EventManager::StartListening(EventNames::EnterNextWave,
                                     EventManager::Listener(this, &MainScenePanelController::UpdateWaveText));
        listensWave_ = true;
    }
}

void MainScenePanelController::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    StopWaveListening();
}

void MainScenePanelController::OnDestroy()
{
    UIPanelController::OnDestroy();
    // A HUD removed without closing must not be called by the next wave.
    StopWaveListening();
}

void MainScenePanelController::StopWaveListening()
{
    // Makes the call harmless when destruction follows a normal close.
    if (!listensWave_) return;
    listensWave_ = false;
    EventManager::StopListening(EventNames::EnterNextWave,
                                EventManager::Listener(this, &MainScenePanelController::UpdateWaveText));
}

void MainScenePanelController::UpdateWaveText()
{
    const LevelManager* const level = LevelManager::Instance();
    // With no level manager the label shows wave 0, "第0波".
    UIElementController::SetText(WaveText.Get(), WaveLabel(level != nullptr ? level->CurrentWaveIndex : 0));
}

void MainScenePanelController::UpdateGoldText()
{
    UIElementController::SetText(GoldText.Get(), std::to_string(SharedData::Gold.Value()));
}

void MainScenePanelController::AddGold() { SharedData::Gold += 10; }

} // namespace game
