/*
 * Rolls the star's colour when it is enabled, storing the matching cap in MaxAddedLevel, and hands
 * that cap to the collector's CharacterStars in OnPick.
 */
#include "game/Pickups/PickableStar.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterStars.h"
#include "game/Managers/LevelManager.h"

namespace game {

REGISTER_COMPONENT(PickableStar);

namespace {
constexpr int kYellowCap = 3;
constexpr int kBlueCap = 6;
// From this many stars on, a new star may come blue.
constexpr int kBlueFrom = 3;
} // namespace

void PickableStar::OnEnable()
{
    const LevelManager* const level = LevelManager::Instance();
    // Without a player there is no count to judge by, so the cap and both models stay as they
    // were.
    if (level == nullptr || !level->PlayerExist()) return;
    const CharacterStars* const stars = level->CurrentPlayer->GetComponent<CharacterStars>();
    const int count = stars != nullptr ? stars->StarCount() : 0;
    // With 2 stars the roll is skipped and the star is yellow; with 3 and a possibility of 0.3, a
    // roll of 0.29 gives blue and 0.3 gives yellow.
    if (count >= kBlueFrom && Random::Value() < BlueStarPossibility) {
        EnableBlueStar();
    } else {
        EnableYellowStar();
    }
}

void PickableStar::EnableBlueStar()
{
    MaxAddedLevel = kBlueCap;
    if (GameObject* const blue = BlueStarModel.Get()) blue->SetActive(true);
    if (GameObject* const yellow = NormalStarModel.Get()) yellow->SetActive(false);
}

void PickableStar::EnableYellowStar()
{
    MaxAddedLevel = kYellowCap;
    if (GameObject* const blue = BlueStarModel.Get()) blue->SetActive(false);
    if (GameObject* const yellow = NormalStarModel.Get()) yellow->SetActive(true);
}

void PickableStar::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    if (CharacterStars* const stars = character.GetComponent<CharacterStars>()) stars->AddStars(MaxAddedLevel);
}

} // namespace game
