#pragma once

// The designer ranges: the one table of what a number in a designer file may be, so
// that no accepted file can hang a frame, exhaust memory or make a level unfinishable.
// The README's designer section lists the same table; change both together.
//
// Every finite number in every file, whatever its field, lies within +-kMaxMagnitude
// (checked where numbers are read; "inf" and "-inf" stay allowed where a field allows
// them). On top of that, a field states its range where it is declared, by name:
//
//     v("ShootCount", ShootCount, Ranges::BurstCount);
//     v("EndPercentage", EndPercentage, Ranges::Fraction);
//     v("Interval", Interval, Ranges::Interval);
//     v("Speed", Speed, Ranges::Speed);        // also each element of a list or vector
//
// A value outside its range is refused at load with file, field and reason:
//     assets/waves/wave_03.json: /WaveClips/0/EndPercentage: must be between 0 and 1, got 2
//
// A new field takes the row that says what it is (a delay, a speed, a count of bullets
// per burst...). A kind of value with no row here gets a new row, here and in the README.

#include "engine/assets/FieldRules.h"

namespace engine::Ranges {

// Any finite number, in any file.
inline constexpr double kMaxMagnitude = 1.0e6;
// One hour: the longest delay, interval, duration or wait anything in a level may take.
inline constexpr double kHour = 3600.0;

// Shares of a whole and windows given as fractions of a wave (EndPercentage, start points,
// densities, scatters, probabilities).
inline constexpr RangeRule Fraction = Within(0.0, 1.0);
// Delays and waits that may be 0 (a pickup's EnableDelay, a sub-shooter's Delay, a self-destruct time).
inline constexpr RangeRule Delay = Within(0.0, kHour);
// Intervals, durations and times that must pass (a clip's Interval, WaveInterval, EndWait).
inline constexpr RangeRule Interval = AboveAndAtMost(0.0, kHour);
// Speeds of movers, bullets and turning, in units (or degrees) per second; negative runs backwards.
inline constexpr RangeRule Speed = Within(-1000.0, 1000.0);
// Positions, distances, offsets and level bounds, in world units (the arena is about 25 x 41).
inline constexpr RangeRule Position = Within(-10000.0, 10000.0);
// Sizes and scales.
inline constexpr RangeRule Size = Within(0.0, 1000.0);
// The radius of a collider that must touch something (the player's, a pickup's): never 0.
inline constexpr RangeRule TouchRadius = AboveAndAtMost(0.0, 1000.0);
// Bullets one burst of a pattern makes (ShootCount, a weapon's BulletCount).
inline constexpr RangeRule BurstCount = Within(0.0, 10000.0);
// Enemies one activation of a clip makes (group counts, counts per group, ring counts).
inline constexpr RangeRule ClipCount = Within(0.0, 1000.0);
// Enemies one wave makes, over all its clips and activations.
inline constexpr double kMaxEnemiesPerWave = 10000.0;
inline constexpr RangeRule WaveCount = Within(0.0, kMaxEnemiesPerWave);
// Live bullets at any one time: past it, new bullets are not made (one warning line).
inline constexpr int kMaxLiveBullets = 200000;

} // namespace engine::Ranges
