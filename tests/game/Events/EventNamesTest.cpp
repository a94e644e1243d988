#include "game/Utils/EventNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace game {
namespace {

// Listeners and raisers may spell a key as text or through the catalogue; a
// typo in one value would split an event in two silently.
TEST(EventNames, EveryKeyReadsAsItsOwnName)
{
#define KEY(member) std::pair<std::string_view, std::string_view>(#member, EventNames::member)
    const std::pair<std::string_view, std::string_view> keys[] = {
        KEY(GameStart), KEY(EnterLevel), KEY(EnterNextWave), KEY(LevelStateChanges), KEY(Win),
        KEY(FinishEquip), KEY(OnSetExp), KEY(OnLose), KEY(FinishWave), KEY(GiveEnemyDamage),
        KEY(ChangeWeapon), KEY(OpenJoy), KEY(CloseJoy), KEY(DraggingEvent), KEY(SceneTransition),
        KEY(FadeOutStart), KEY(FadeInFinish), KEY(OpenMainPanel), KEY(CloseMainPanel), KEY(KillElite),
        KEY(PickWeapon), KEY(FinishEquipWeapon), KEY(LoginSuccess), KEY(PrivicyPermitted),
        KEY(ValidatePrivicy),
    };
#undef KEY
    for (const auto& [member, value] : keys) {
        EXPECT_EQ(member, value);
    }
    ASSERT_EQ(EventNames::UIEventNames.size(), 2u);
    EXPECT_EQ(EventNames::UIEventNames[0], "StartEquip");
    EXPECT_EQ(EventNames::UIEventNames[1], "EndEquip");
}

} // namespace
} // namespace game
