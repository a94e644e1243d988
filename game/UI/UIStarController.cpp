/*
 * Shows a level as a row of stars by switching the "Star" child of each star object on or off, and
 * can play the flicker tween on one of them.
 */
#include "game/UI/UIStarController.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenPlayer.h"

namespace game {

namespace {

GameObject* StarChild(GameObject& starObj)
{
    Transform* const child = starObj.transform().Find("Star");
    return child != nullptr ? &child->gameObject() : nullptr;
}

} // namespace

void UIStarController::ActiveStar(GameObject& starObj)
{
    if (GameObject* const star = StarChild(starObj)) star->SetActive(true);
}

void UIStarController::DeactiveStar(GameObject& starObj)
{
    if (GameObject* const star = StarChild(starObj)) star->SetActive(false);
}

void UIStarController::SetActiveStar(int Count)
{
    // Goes over every slot, not just the lit ones, so a lower count also turns off stars lit
    // before: a count of 2 over five stars lights 0 and 1 and hides 2 to 4.
    for (std::size_t i = 0; i < StarObjs.size(); ++i) {
        GameObject* const star = StarObjs[i].Get();
        if (star == nullptr) continue;
        if (static_cast<int>(i) < Count) {
            ActiveStar(*star);
        } else {
            DeactiveStar(*star);
        }
    }
}

void UIStarController::FlickerStar(GameObject& starObj)
{
    if (TweenPlayer* const flicker = starObj.GetComponent<TweenPlayer>()) flicker->Play();
}

void UIStarController::SetFlickerStar(int index)
{
    // Index 1 means slot 0, so values below 1 or past the size are refused before the subtraction.
    if (index < 1 || index > static_cast<int>(StarObjs.size())) return;
    if (GameObject* const star = StarObjs[static_cast<std::size_t>(index - 1)].Get()) FlickerStar(*star);
}

} // namespace game
