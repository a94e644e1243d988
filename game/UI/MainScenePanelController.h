#pragma once

// The HUD: the wave label ("第" + wave number + "波") and the gold label. While
// the HUD is open its wave label follows every "EnterNextWave"; its gold label
// follows every change of the gold until the HUD's object is gone.
//
// In data: { "type": "MainScenePanelController", "WaveText": "Node/Top/Wave",
//            "GoldText": "Node/Top/Gold", "ExpBar": "Node/Exp" }

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class MainScenePanelController : public UIPanelController {
    ENGINE_COMPONENT(MainScenePanelController)
    MainScenePanelController() = default;
    // A copy is a new HUD: not listening to anything.
    MainScenePanelController(const MainScenePanelController& other);
    MainScenePanelController& operator=(const MainScenePanelController&) = delete;

    // Objects holding (or parenting) the labels.
    Ref<GameObject> WaveText;
    Ref<GameObject> GoldText;
    // Shown, not driven by the HUD.
    Ref<GameObject> ExpBar;

    // "第3波" in the third wave.
    static std::string WaveLabel(int waveIndex);

    void OnOpenPanel() override;
    void OnClosePanel() override;
    void UpdateWaveText();
    void UpdateGoldText();
    // Adds 10 gold; nothing calls it.
    void AddGold();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("WaveText", WaveText);
        v("GoldText", GoldText);
        v("ExpBar", ExpBar);
    }

protected:
    void OnDestroy() override;

private:
    void StopWaveListening();

    bool listensWave_ = false;
};

} // namespace game
