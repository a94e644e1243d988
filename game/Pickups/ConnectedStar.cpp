/*
 * Records the star's pose on each physics step and shows the chain's copies at recorded poses.
 * Init makes the copies up front, and FixedUpdate adds marks until every copy is out. An index in
 * ConnectedIndexes never changes once set; the copies move because the record slides beneath it.
 */
#include "game/Pickups/ConnectedStar.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(ConnectedStar);

ConnectedStar::ConnectedStar(const ConnectedStar& other)
    : Behaviour(other)
    , ConnectedObj(other.ConnectedObj)
    , ConnectedCount(other.ConnectedCount)
    , ConnectedDistance(other.ConnectedDistance)
{
}

void ConnectedStar::Start() { InitIfNeeded(); }

void ConnectedStar::InitIfNeeded()
{
    if (!IsInited) Init();
}

void ConnectedStar::Init()
{
    IsInited = true;
    if (const GameObject* const prototype = ConnectedObj.Get()) {
        for (int i = 0; i < ConnectedCount; ++i) {
            GameObject* const copy = Instantiate(*prototype, transform().Position(), transform().Rotation());
            if (copy == nullptr) break;
            copy->transform().SetParent(&transform(), /*worldPositionStays=*/true);
            copy->SetActive(false);
            CurrentConnectedObjs.emplace_back(copy);
        }
    }
    LastPos = transform().Position();
    ConnectedIndexes.push_back(0);
    StartTime = Time::TimeSinceStart();
}

void ConnectedStar::FixedUpdate()
{
    const Vector3 position = transform().Position();
    SavedPoints.emplace_back(position, transform().Rotation());
    // The pose is pushed first, so this never pops an empty record, even with ConnectedCount 0.
    // The step that sets the last mark pops nothing; from the next step on the size is constant.
    if (AvailableConnection >= ConnectedCount) SavedPoints.pop_front();
    if ((position - LastPos).Magnitude() > ConnectedDistance && AvailableConnection < ConnectedCount) {
        LastPos = position;
        AvailableConnection += 1;
        // With 3 copies and marks at poses 10, 20 and 30 the indexes are 0, 10, 20, 30. The record
        // stays at 31 poses, so the copies trail by 30, 20 and 10 steps; the last index belongs to
        // no copy.
        ConnectedIndexes.push_back(static_cast<int>(SavedPoints.size()) - 1);
    }
    for (int k = 0; k < ConnectedCount; ++k) {
        if (k >= AvailableConnection || k >= static_cast<int>(CurrentConnectedObjs.size())) continue;
        GameObject* const copy = CurrentConnectedObjs[static_cast<std::size_t>(k)].Get();
        if (copy == nullptr) continue;
        const int index = ConnectedIndexes[static_cast<std::size_t>(k)];
        if (index < 0 || index >= static_cast<int>(SavedPoints.size())) continue;
        const RecordedPointsInfo& pose = SavedPoints[static_cast<std::size_t>(index)];
        copy->SetActive(true);
        copy->transform().SetPositionAndRotation(pose.Pos, pose.Rot);
    }
}

} // namespace game
