/*
 * Holds what the clip kinds share: the enemy count, the check of the enemy template and the
 * editing helpers that fill in settings. The count feeds both the cap checked on loading and the
 * template check, which asks for a template only when the count is above zero.
 */
#include "game/EnemySpawn/WaveClip.h"

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Saturating.h"
#include "game/Characters/Character.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

REGISTER_ASSET_KIND(WaveClip, WaveClip, "WaveClip");

std::unique_ptr<WaveClipExecutor> WaveClip::CreateWaveClipExecutor() const
{
    return std::make_unique<WaveClipExecutor>(*this);
}

long long WaveClip::EnemyCount() const
{
    // Tested before multiplying, since two negative factors would otherwise give a positive count.
    if (SpawnTimes <= 0 || GroupCount <= 0 || CountPerGroup <= 0) return 0;
    // Saturates instead of wrapping, so a huge product still fails the cap; 3 x 3 x 1 gives 9.
    return SaturatingMul(SaturatingMul<long long>(SpawnTimes, GroupCount), static_cast<long long>(CountPerGroup));
}

std::vector<const WaveClip*> WaveClip::GetAllTemplates() { return Resources::LoadAll<WaveClip>("WaveClipTemplates"); }

void WaveClip::CopyWaveClip()
{
    const WaveClip* source = TemplateWaveClip.Get();
    if (source == nullptr) {
        Log::Error("WaveClip \"{}\": no TemplateWaveClip to copy from; nothing changed", name);
        return;
    }
    TargetEnemy = source->TargetEnemy;
    Interval = source->Interval;
    GroupCount = source->GroupCount;
    CountPerGroup = source->CountPerGroup;
    StartPercentage = 0.0f;
    EndPercentage = 1.0f;
}

void WaveClip::ModifySpawn()
{
    // SpawnTimes stays as it is: Normal with SpawnTimes 3 makes 3 x 4 x 1 = 12 enemies.
    switch (SpawnCountLvs) {
    case SpawnModifier::Few: modifySpawn(6.0f, 1, 2); break;
    case SpawnModifier::SmallGroup: modifySpawn(4.0f, 3, 1); break;
    case SpawnModifier::Normal: modifySpawn(2.5f, 4, 1); break;
    case SpawnModifier::ALot: modifySpawn(2.5f, 3, 3); break;
    case SpawnModifier::Null: break;
    }
}

void WaveClip::modifySpawn(float interval, int groupCount, int countPerGroup)
{
    Interval = interval;
    GroupCount = groupCount;
    CountPerGroup = countPerGroup;
}

const char* WaveClip::TargetEnemyProblem() const
{
    const GameObject* enemy = TargetEnemy.Get();
    if (enemy == nullptr) {
        return EnemyCount() > 0 ? "a clip that makes enemies needs an enemy template" : nullptr;
    }
    // Enemies join the level's registry through their Character.
    if (enemy->GetComponent<Character>() == nullptr) return "the enemy template has no Character component";
    // Null means no problem, and Fields then reports nothing.
    return nullptr;
}

} // namespace game
