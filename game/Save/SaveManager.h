#pragma once
// Writes the run values to the save file when the program quits. InitSave reads
// them back (after clearing the file unless AutoSave is on), and puts the player
// where a "Player" entry says once the player is known.

#include "engine/core/Core.h"
#include "game/Common.h"

namespace game {

class SaveManager : public Behaviour {
    ENGINE_COMPONENT(SaveManager)

public:
    bool AutoSave = false;
    Ref<GameObject> player;

    template <class V>
    void Fields(V& v)
    {
        v("AutoSave", AutoSave);
        v("player", player);
    }

    void Save();
    void InitSave();

    void OnApplicationQuit() override;

private:
    Routine LoadRoutine();
};

} // namespace game
