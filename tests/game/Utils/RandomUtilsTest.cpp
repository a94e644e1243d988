#include "game/Utils/RandomUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>

namespace game {
namespace {

enum class Rarity { None, Common, Rare, Epic };

// Names count positions, zero weights included: {1, 0, 3} gives entry0, entry1 and entry2.
std::vector<WeightedObj<std::string>> Entries(std::initializer_list<int> weights)
{
    std::vector<WeightedObj<std::string>> list;
    int i = 0;
    for (int w : weights) list.push_back({w, "entry" + std::to_string(i++)});
    return list;
}

TEST(RandomUtils, WeightedObjDefaultsToWeightOneAndEmptyEntry)
{
    const WeightedObj<Rarity> entry;
    EXPECT_EQ(entry.weight, 1);
    EXPECT_EQ(entry.Obj, Rarity::None);
}

// Picks that follow from the draw: r in 1..sum, the first entry whose running sum reaches r.
TEST(RandomUtils, DrawSelectsTheEntryWhoseRunningSumReachesIt)
{
    const auto list = Entries({1, 0, 3});
    // Indexed by the draw, so slot 0 is only padding. The running sums are 1, 1, 4: r=1 stops at
    // entry0, entry1 adds nothing and is never first, and 2 to 4 stop at entry2.
    const std::array<std::string, 5> expected = {"", "entry0", "entry2", "entry2", "entry2"};
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        Random::State predictor = Random::GetState();
        // The upper bound is exclusive: 5 is the weight sum 4 plus one.
        const int r = predictor.Range(1, 5);
        EXPECT_EQ(RandomUtils::GetWeightedObj(list), expected[static_cast<size_t>(r)]) << "r=" << r;
        EXPECT_EQ(Random::GetState(), predictor); // exactly that one draw
        seen.insert(r);
    }
    // Without this the loop could pass although some draw never came up.
    EXPECT_EQ(seen, (std::set<int> {1, 2, 3, 4}));
}

TEST(RandomUtils, ChoicesFollowTheWeights)
{
    Random::InitState(77);
    const std::vector<WeightedObj<Rarity>> list
        = {{5, Rarity::Common}, {0, Rarity::None}, {3, Rarity::Rare}, {2, Rarity::Epic}};
    // Indexed by the enum's value, so the order of Rarity matters here: None is 0 and Epic is 3.
    std::array<int, 4> counts {};
    const int n = 50000;
    for (int i = 0; i < n; ++i) ++counts[static_cast<size_t>(RandomUtils::GetWeightedObj(list))];
    EXPECT_EQ(counts[0], 0); // weight 0 is never chosen
    // The weights sum to 10, so 5 means one half. Over 50000 picks the standard deviation is about
    // 0.002, which leaves 0.01 ample room.
    EXPECT_NEAR(counts[1] / static_cast<double>(n), 0.5, 0.01);
    EXPECT_NEAR(counts[2] / static_cast<double>(n), 0.3, 0.01);
    EXPECT_NEAR(counts[3] / static_cast<double>(n), 0.2, 0.01);
}

TEST(RandomUtils, NothingToChooseYieldsTheEmptyValueAfterOneDraw)
{
    struct Case {
        std::vector<WeightedObj<int*>> list;
    };
    int a = 1;
    int b = 2;
    const Case cases[] = {
        {{}}, {{{0, &a}, {0, &b}}}, {{{-2, &a}, {1, &b}}}, // a negative sum draws 1, which no running sum reaches
    };
    for (const Case& c : cases) {
        Random::InitState(5);
        Random::State predictor = Random::GetState();
        // One raw step stands for the draw, which takes place even when the list is empty.
        predictor.NextUInt();
        EXPECT_EQ(RandomUtils::GetWeightedObj(c.list), nullptr);
        EXPECT_EQ(Random::GetState(), predictor);
    }
    EXPECT_EQ(RandomUtils::GetWeightedObj(std::vector<WeightedObj<Rarity>> {{0, Rarity::Epic}}), Rarity::None);
}

// However heavy the weights, each keeps its share: three equal weights of INT_MAX (a sum
// beyond the int range) and three of 2^24 + 1 (beyond a float's whole numbers) each come
// up about a third of the time.
TEST(RandomUtils, HeavyWeightsKeepTheirShares)
{
    const int heavyWeights[] = {INT_MAX, (1 << 24) + 1, INT_MAX / 3};
    for (const int weight : heavyWeights) {
        Random::InitState(9);
        const std::vector<WeightedObj<int>> list = {{weight, 1}, {weight, 2}, {weight, 3}};
        int counts[4] = {};
        constexpr int kDraws = 3000;
        for (int i = 0; i < kDraws; ++i) {
            const int v = RandomUtils::GetWeightedObj(list);
            ASSERT_TRUE(v >= 1 && v <= 3) << v;
            ++counts[v];
        }
        for (int v = 1; v <= 3; ++v) {
            EXPECT_GT(counts[v], kDraws / 3 - 150) << "weight " << weight << ", entry " << v;
            EXPECT_LT(counts[v], kDraws / 3 + 150) << "weight " << weight << ", entry " << v;
        }
    }
}

} // namespace
} // namespace game
