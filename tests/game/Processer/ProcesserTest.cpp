/*
 * Folds values through chains of modifiers and checks the result, the entry count and the update
 * notices. A chain hands its input to the first modifier, passes each result on to the next and
 * returns the last one. Modifiers are built from an object with a member function, from a free
 * function or from a lambda, and a removal finds its entry by comparing callables. Each test
 * builds its own chains, so no state passes between them.
 */
#include "game/Utils/Processer.h"

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A partner that adjusts values the way pickups and properties do.
struct Bonus {
    int amount = 0;
    int Add(int v) { return v + amount; }
    int Times(int v) { return v * amount; }
};

int Double(int v) { return v * 2; }
// Gives false for either input, so a fold that ends with it is false whatever was passed in.
bool Absorb(bool) { return false; }

using IntChain = Processer<int>;

TEST(Processer, EmptyChainReturnsItsInput)
{
    EXPECT_EQ(Processer<int>().ProcessData(3), 3);
    EXPECT_EQ(Processer<float>().ProcessData(2.5f), 2.5f);
    EXPECT_EQ(Processer<bool>().ProcessData(true), true);
    EXPECT_EQ(Processer<engine::Color>().ProcessData(engine::Color{0.5f, 0.25f, 1, 1}),
              (engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(Processer<engine::Vector3>().ProcessData(engine::Vector3{1, 2, 3}), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(Processer<int>().Count(), 0);
}

TEST(Processer, FoldAppliesModifiersInTheOrderAdded)
{
    // With 3 as input the order shows in the result: (3+1)*2 is 8, while 3*2+1 is 7.
    Bonus plusOne{1};
    Bonus timesTwo{2};

    IntChain addFirst;
    addFirst.AddProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    addFirst.AddProcessor(IntChain::Modifier(&timesTwo, &Bonus::Times));
    EXPECT_EQ(addFirst.ProcessData(3), 8);

    IntChain multiplyFirst;
    multiplyFirst.AddProcessor(IntChain::Modifier(&timesTwo, &Bonus::Times));
    multiplyFirst.AddProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    EXPECT_EQ(multiplyFirst.ProcessData(3), 7);

    // A replacement ignores its input: it overrides what came before, not what follows.
    Processer<engine::Color> colours;
    colours.AddProcessor(Processer<engine::Color>::Modifier([](engine::Color c) { c.a = 0.5f; return c; }));
    // Discards the alpha of 0.5 set by the step before and gives {1, 0, 0, 1}; the step after it
    // then raises g to 1, which leaves {1, 1, 0, 1}.
    colours.AddProcessor(Processer<engine::Color>::Modifier([](engine::Color) { return engine::Color{1, 0, 0, 1}; }));
    colours.AddProcessor(Processer<engine::Color>::Modifier([](engine::Color c) { c.g = 1; return c; }));
    EXPECT_EQ(colours.ProcessData(engine::Color{}), (engine::Color{1, 1, 0, 1}));
}

TEST(Processer, RemoveTakesTheEarliestEqualModifier)
{
    Bonus plusOne{1};
    // Its amount equals that of plusOne, so only the identity of the object can tell the two
    // modifiers apart.
    Bonus otherPlusOne{1};
    Bonus timesTwo{2};

    IntChain chain;
    chain.AddProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    chain.AddProcessor(IntChain::Modifier(&timesTwo, &Bonus::Times));
    chain.AddProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    EXPECT_EQ(chain.ProcessData(3), 9); // (3+1)*2+1

    // Another object's function and a function never added remove nothing.
    chain.RemoveProcessor(IntChain::Modifier(&otherPlusOne, &Bonus::Add));
    chain.RemoveProcessor(IntChain::Modifier(&plusOne, &Bonus::Times));
    chain.RemoveProcessor(IntChain::Modifier::FromFunction(&Double));
    EXPECT_EQ(chain.Count(), 3);

    // A freshly built callable of the same function and object removes the earlier one.
    chain.RemoveProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    EXPECT_EQ(chain.Count(), 2);
    // The result also tells which of the two +1 entries went: taking out the later one would leave
    // (3+1)*2, which is 8.
    EXPECT_EQ(chain.ProcessData(3), 7); // 3*2+1

    chain.ClearProcessor();
    EXPECT_EQ(chain.Count(), 0);
    EXPECT_EQ(chain.ProcessData(3), 3);
}

TEST(Processer, ShieldCountFollowsAddsAndRemoves)
{
    Processer<bool> shields;
    const auto shield = Processer<bool>::Modifier::FromFunction(&Absorb);
    shields.AddProcessor(shield);
    // The same callable may stand in a chain more than once, and each entry counts.
    shields.AddProcessor(shield);
    EXPECT_EQ(shields.Count(), 2);
    EXPECT_FALSE(shields.ProcessData(true));
    // A single entry goes per call, so one of the two equal shields is left.
    shields.RemoveProcessor(Processer<bool>::Modifier::FromFunction(&Absorb));
    EXPECT_EQ(shields.Count(), 1);
}

TEST(Processer, UpdateNoticeFollowsAddAndEveryRemoveButNotClear)
{
    int notices = 0;
    Bonus plusOne{1};
    IntChain chain;
    // Set before the first add so that no notice is missed. The handler counts in a local by
    // reference, so that local has to outlive the calls made through the chain.
    chain.OnUpdateProcessor = engine::Delegate<void()>([&notices] { ++notices; });

    chain.AddProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    EXPECT_EQ(notices, 1);
    chain.RemoveProcessor(IntChain::Modifier::FromFunction(&Double));
    EXPECT_EQ(notices, 2) << "a remove that finds nothing still notifies";
    chain.RemoveProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    EXPECT_EQ(notices, 3);
    chain.AddProcessor(IntChain::Modifier(&plusOne, &Bonus::Add));
    // The add just before brings the count to 4, and clearing leaves it there.
    chain.ClearProcessor();
    EXPECT_EQ(notices, 4);
}

TEST(Processer, ModifiersMayChangeTheChainWhileItFolds)
{
    IntChain chain;
    Bonus plusTen{10};
    // Declared ahead of the lambda so that the lambda can capture it by reference and name its own
    // modifier when it runs.
    IntChain::Modifier selfRemoving;
    // Removes itself and appends +10; the fold reads the count anew each step,
    // so the appended modifier already applies in this fold.
    selfRemoving = IntChain::Modifier([&](int v) {
        chain.RemoveProcessor(selfRemoving);
        chain.AddProcessor(IntChain::Modifier(&plusTen, &Bonus::Add));
        return v + 1;
    });
    chain.AddProcessor(selfRemoving);
    // Moves from index 1 to index 0 when the first entry leaves, so the running fold passes it by;
    // it takes part from the next fold on.
    chain.AddProcessor(IntChain::Modifier::FromFunction(&Double));

    // Step 0: 1+1 = 2; the list is now [Double, +10] and step 1 applies +10.
    EXPECT_EQ(chain.ProcessData(1), 12);
    EXPECT_EQ(chain.Count(), 2);
    EXPECT_EQ(chain.ProcessData(1), 12); // (1*2)+10
}

TEST(Processer, EmptyModifierIsRefusedWithAnErrorLine)
{
    engine::LogCapture log;
    int notices = 0;
    IntChain chain;
    chain.OnUpdateProcessor = engine::Delegate<void()>([&notices] { ++notices; });
    // A refused modifier changes nothing: the count stays 0, 5 folds to 5 and no notice is sent.
    chain.AddProcessor(IntChain::Modifier());
    EXPECT_EQ(chain.Count(), 0);
    EXPECT_EQ(chain.ProcessData(5), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(notices, 0);
}

} // namespace
} // namespace game
