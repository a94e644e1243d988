/*
 * Pins down when two delegates count as equal, who keeps the bound object alive, and what calling
 * a full or an empty delegate does. Counter, Doubler and the two free functions are the targets.
 * Most checks compare delegates built by different routes, because equality depends on what was
 * bound and how.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace {

// Add and Sub return the running total, so a result shows both that the right object was reached
// and what earlier calls left there.
struct Counter {
    int value = 0;
    int Add(int x) { value += x; return value; }
    int Sub(int x) { value -= x; return value; }
    int Peek(int x) const { return value + x; }
    virtual int Scale(int x) { return x; }
    virtual ~Counter() = default;
};

// Scale(4) gives 8 here and 4 in the base, which tells virtual dispatch from a direct call.
struct Doubler : Counter {
    int Scale(int x) override { return 2 * x; }
};

int Triple(int x) { return 3 * x; }
int Square(int x) { return x * x; }

using IntFn = Delegate<int(int)>;

TEST(Delegate, BoundMembersCompareByObjectAndMethod)
{
    Counter a;
    Counter b;
    const IntFn aAdd(&a, &Counter::Add);

    struct Case {
        const char* what;
        IntFn other;
        bool equal;
    };
    // Add and Sub share a signature, so in the "other method" row only the method pointer differs.
    const Case cases[] = {
        {"same object and method", IntFn(&a, &Counter::Add), true},
        {"Bind form of the same pair", IntFn::Bind<&Counter::Add>(&a), true},
        {"other object", IntFn(&b, &Counter::Add), false},
        {"other method", IntFn(&a, &Counter::Sub), false},
        {"const method", IntFn(&a, &Counter::Peek), false},
        {"free function", IntFn::FromFunction(&Triple), false},
        {"empty", IntFn(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aAdd == c.other, c.equal) << c.what;
    }
    EXPECT_EQ(aAdd.Target(), &a);
}

// A binding that owns its object keeps it alive while any copy lives, and the
// plain binding of the same pair removes it.
TEST(Delegate, AnOwningBindingKeepsItsObjectAndEqualsThePlainBinding)
{
    auto counter = std::make_shared<Counter>();
    // A weak_ptr adds no ownership, so expired() turns true exactly when the last owning delegate
    // is gone.
    const std::weak_ptr<Counter> watch = counter;
    IntFn owning(counter, &Counter::Add);
    // Taken before the reset, after which counter.get() would be null.
    Counter* const raw = counter.get();
    counter.reset();
    // ASSERT stops the test here, since the calls below would otherwise use a dead object.
    ASSERT_FALSE(watch.expired()) << "the delegate holds it";
    EXPECT_EQ(owning(4), 4);
    EXPECT_EQ(owning, IntFn(raw, &Counter::Add));
    EXPECT_FALSE(owning == IntFn(raw, &Counter::Sub));
    EXPECT_EQ(owning.Target(), raw);
    IntFn copy = owning;
    owning = IntFn();
    EXPECT_FALSE(watch.expired());
    copy = IntFn();
    EXPECT_TRUE(watch.expired()) << "the last copy lets it go";
    EXPECT_FALSE(IntFn(std::shared_ptr<Counter>(), &Counter::Add)) << "no object, no binding";
}

TEST(Delegate, CallsReachTheBoundObject)
{
    Counter a;
    const IntFn add(&a, &Counter::Add);
    EXPECT_EQ(add(5), 5);
    EXPECT_EQ(add(2), 7);
    EXPECT_EQ(a.value, 7);

    const Counter& view = a;
    // Peek adds without storing: 7 + 1 = 8.
    EXPECT_EQ(IntFn(&view, &Counter::Peek)(1), 8);

    Doubler d;
    Counter* asBase = &d;
    EXPECT_EQ(IntFn(asBase, &Counter::Scale)(4), 8) << "virtual members dispatch";
    EXPECT_EQ(IntFn(asBase, &Counter::Scale), IntFn(&d, &Counter::Scale));
}

TEST(Delegate, FreeFunctionsCompareByPointer)
{
    const IntFn t = IntFn::FromFunction(&Triple);
    EXPECT_EQ(t(3), 9);
    EXPECT_EQ(t, IntFn::FromFunction(&Triple));
    EXPECT_EQ(t, IntFn(&Triple)) << "wrapping a plain function keeps its identity";
    EXPECT_FALSE(t == IntFn::FromFunction(&Square));
    EXPECT_EQ(t.Target(), nullptr);
}

TEST(Delegate, WrappedCallablesEqualOnlyTheirCopies)
{
    int calls = 0;
    // Captures by reference, so the original and its copies raise the same count.
    const auto body = [&calls](int x) { ++calls; return x + 1; };
    const IntFn first(body);
    const IntFn copy = first;
    const IntFn second(body);

    EXPECT_EQ(first, copy);
    EXPECT_FALSE(first == second) << "each wrapping is its own listener";
    EXPECT_EQ(copy(1), 2);
    EXPECT_EQ(calls, 1);

    // Both sides would return 16 for 4, yet they differ: the std::function is compared as a
    // wrapped callable, not as Square's pointer.
    const IntFn fromStd{std::function<int(int)>(Square)};
    EXPECT_EQ(fromStd(4), 16);
    EXPECT_FALSE(fromStd == IntFn::FromFunction(&Square));
}

TEST(Delegate, EmptyIsDetectableAndHarmlessToCall)
{
    Counter* none = nullptr;
    Counter spare;
    // Missing either half, object or method, is enough to make a delegate empty.
    const IntFn cases[] = {
        IntFn(),
        IntFn(std::function<int(int)>()),
        IntFn::FromFunction(nullptr),
        IntFn(none, &Counter::Add),
        IntFn(&spare, static_cast<int (Counter::*)(int)>(nullptr)),
    };
    for (const IntFn& d : cases) {
        EXPECT_FALSE(static_cast<bool>(d));
        EXPECT_TRUE(d.IsEmpty());
        // An empty delegate returns 0, where an empty std::function would throw.
        EXPECT_EQ(d(3), 0);
        EXPECT_EQ(d, IntFn());
    }
    Delegate<void(const std::string&)> quiet;
    quiet("nobody listens");
}

} // namespace
} // namespace engine
