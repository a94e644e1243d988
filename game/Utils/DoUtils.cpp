/*
 * Starts an animation by adding a fresh component to the target's object, filling in its fields
 * and then launching it. Each call adds one more component; an earlier one is neither reused nor
 * stopped here.
 */
#include "game/Utils/DoUtils.h"

#include "game/UI/ImageColorAnimator.h"
#include "game/Utils/MoveAnimation.h"

namespace game {

MoveAnimation* DoUtils::DoMove(Transform& trans, Vector3 StartPos, Vector3 EndPos, const Curve& curve, float MoveTime,
                               std::function<void()> act)
{
    MoveAnimation* move = trans.gameObject().AddComponent<MoveAnimation>();
    move->StartPos = StartPos;
    move->EndPos = EndPos;
    move->curve = curve;
    move->MoveTime = MoveTime;
    // Launched last, once the positions, curve and time are in place.
    move->Move(std::move(act));
    return move;
}

ImageColorAnimator* DoUtils::DoImageColor(Image& image, Color StartColor, Color EndColor, const Curve& curve,
                                          float AnimTime)
{
    ImageColorAnimator* animator = image.gameObject().AddComponent<ImageColorAnimator>();
    // The animator sits on the image's own object, so both go when that object is destroyed.
    animator->image = &image;
    animator->StartColor = StartColor;
    animator->TargetColor = EndColor;
    animator->curve = curve;
    animator->AnimationTime = AnimTime;
    animator->StartAnimation();
    return animator;
}

} // namespace game
