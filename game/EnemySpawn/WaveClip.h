#pragma once

// One clip of a wave: an enemy template, a window on the wave's 20-second
// clock, a tick interval and group sizes. The clip's kind (the "type" in data)
// decides where the enemies of one activating tick appear and how many of the
// clip's queue that tick takes:
//
//     { "type": "WaveClip_RandomSpawn", "TargetEnemy": "templates/Enemy_Bat.json",
//       "Interval": 4, "SpawnTimes": 3, "GroupCount": 3, "CountPerGroup": 1,
//       "StartPercentage": 0.25, "EndPercentage": 0.75, "RandomOffset": 2 }
//
// "WaveClip" itself is a kind too: it makes its enemies but never activates any.
// Clips are shared designer data; everything that changes during a wave lives in
// the clip's executor (WaveClipExecutor).

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

class WaveClipExecutor;

class WaveClip {
public:
    // Presets for the amount (see ModifySpawn).
    enum class SpawnModifier { Null = 0, Few = 1, SmallGroup = 2, Normal = 3, ALot = 4 };
    friend ENGINE_ENUM_NAMES(SpawnModifier, Null, Few, SmallGroup, Normal, ALot)

    WaveClip() = default;
    virtual ~WaveClip() = default;

    std::string name;
    // A clip to copy settings from (CopyWaveClip).
    AssetRef<WaveClip> TemplateWaveClip;
    // Preset for the amount (ModifySpawn).
    SpawnModifier SpawnCountLvs = SpawnModifier::Null;
    // The enemy this clip makes.
    TemplateRef TargetEnemy;
    // Seconds between two activating ticks.
    float Interval = 1.0f;
    // How many activations the clip is sized for.
    int SpawnTimes = 0;
    // Groups per activation.
    int GroupCount = 0;
    // Enemies per group.
    int CountPerGroup = 0;
    // The window on the wave clock, as fractions of Wave::WaveTime; both ends inclusive.
    float StartPercentage = 0.0f;
    float EndPercentage = 1.0f;

    // A new executor bound to this clip, of this clip's kind. The clip must
    // outlive it (designer assets live as long as the asset database).
    virtual std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const;

    // Enemies the clip makes at the wave's start: SpawnTimes x GroupCount x CountPerGroup.
    long long EnemyCount() const;

    // Editing helpers (no step of the game calls them).
    // Every clip of the resource folder "WaveClipTemplates" (the clips designers copy
    // settings from), in file order; a broken file is left out with its errors logged.
    static std::vector<const WaveClip*> GetAllTemplates();
    // Copies TargetEnemy, Interval, GroupCount and CountPerGroup from TemplateWaveClip
    // and resets the window to 0..1; SpawnTimes and SpawnCountLvs keep their values.
    // Without a TemplateWaveClip it changes nothing and says so.
    void CopyWaveClip();
    // Applies the preset of SpawnCountLvs; Null changes nothing.
    void ModifySpawn();
    void modifySpawn(float interval, int groupCount, int countPerGroup);

    template <class V>
    void Fields(V& v)
    {
        v("TemplateWaveClip", TemplateWaveClip);
        v("SpawnCountLvs", SpawnCountLvs);
        v("TargetEnemy", TargetEnemy);
        v("Interval", Interval, Ranges::Interval);
        v("SpawnTimes", SpawnTimes, Ranges::ClipCount);
        v("GroupCount", GroupCount, Ranges::ClipCount);
        v("CountPerGroup", CountPerGroup, Ranges::ClipCount);
        // A window past the wave's end would keep its wave from ever finishing.
        v("StartPercentage", StartPercentage, Ranges::Fraction);
        v("EndPercentage", EndPercentage, Ranges::Fraction);
        v.Check("SpawnTimes", static_cast<double>(EnemyCount()) <= Ranges::kMaxEnemiesPerWave,
                "SpawnTimes x GroupCount x CountPerGroup must be at most 10000 (the enemies of one wave)");
        if (const char* problem = TargetEnemyProblem()) v.Check("TargetEnemy", false, problem);
    }

protected:
    WaveClip(const WaveClip&) = default;
    WaveClip& operator=(const WaveClip&) = default;

    static bool IsFinite(float value) { return std::isfinite(value); }
    static CustomRule<bool (*)(float)> Finite() { return Rule(&IsFinite, "must be a finite number"); }

private:
    // Why TargetEnemy cannot serve this clip, or null when it can.
    const char* TargetEnemyProblem() const;
};

} // namespace game
