// Where objects and components live: per-class pools whose slots are reused,
// so a steady stream of short-lived objects stops growing memory, while every
// new object is still a new object to Refs, ids and lookups.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/LowestFirst.h"
#include "engine/core/SlotPool.h"
#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

struct alignas(64) Wide {
    char bytes[200] = {};
};

TEST(SlotPool, HandsOutAlignedDistinctSlotsAndReusesFreedOnes)
{
    detail::SlotPool pool(sizeof(Wide), alignof(Wide));
    std::vector<void*> slots;
    std::set<void*> distinct;
    // Past two megabytes, so chunks of both kinds (ordinary and large page) are used.
    const std::size_t count = (std::size_t {5} << 20) / sizeof(Wide);
    for (std::size_t i = 0; i < count; ++i) {
        void* slot = pool.Allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(Wide), 0u) << "slot " << i;
        // Every byte of every slot is usable.
        new (slot) Wide();
        static_cast<Wide*>(slot)->bytes[sizeof(Wide::bytes) - 1] = 1;
        slots.push_back(slot);
        distinct.insert(slot);
    }
    EXPECT_EQ(distinct.size(), count);
    EXPECT_EQ(pool.LiveCount(), count);
    const std::size_t capacity = pool.Capacity();
    EXPECT_GE(capacity, count);

    // Free every other slot and take as many again: no new memory.
    for (std::size_t i = 0; i < count; i += 2) {
        pool.Free(slots[i]);
    }
    EXPECT_EQ(pool.LiveCount(), count / 2);
    for (std::size_t i = 0; i < count; i += 2) {
        slots[i] = pool.Allocate();
    }
    EXPECT_EQ(pool.Capacity(), capacity);
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), count) << "no slot is handed out twice";
    for (void* slot : slots) {
        pool.Free(slot);
    }
    EXPECT_EQ(pool.LiveCount(), 0u);
}

// The free-number set behind the pools and the registry: lowest first across words, a number added
// twice is there once (a slot given back twice is never handed out twice), and it runs dry cleanly.
TEST(LowestFirst, TakesNumbersLowestFirstAndHoldsEachOnce)
{
    detail::LowestFirst numbers;
    numbers.Reserve(300);
    for (const std::size_t n : {299u, 64u, 3u, 128u, 63u, 3u, 200u, 64u}) numbers.Add(n);
    EXPECT_EQ(numbers.Size(), 6u);
    std::vector<std::size_t> taken;
    while (!numbers.Empty()) {
        // Looking does not take.
        const std::size_t next = numbers.Lowest();
        EXPECT_EQ(numbers.Lowest(), next);
        taken.push_back(numbers.TakeLowest());
        EXPECT_EQ(taken.back(), next);
    }
    EXPECT_EQ(taken, (std::vector<std::size_t> {3, 63, 64, 128, 200, 299}));
    // A number below the last one taken comes first again.
    numbers.Add(250);
    numbers.Add(1);
    EXPECT_EQ(numbers.TakeLowest(), 1u);
    EXPECT_EQ(numbers.TakeLowest(), 250u);
    EXPECT_TRUE(numbers.Empty());
}

// Objects made one after another should sit one after another in memory however their elders
// died: freed slots come back lowest first, across chunks of both kinds.
TEST(SlotPool, HandsFreedSlotsBackInTheOrderTheyFirstCame)
{
    detail::SlotPool pool(sizeof(Wide), alignof(Wide));
    const std::size_t count = (std::size_t {5} << 20) / sizeof(Wide);
    std::map<void*, std::size_t> place;
    std::vector<void*> slots;
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(pool.Allocate());
        place[slots.back()] = i;
    }
    std::mt19937 random(3);
    std::shuffle(slots.begin(), slots.end(), random);
    for (void* slot : slots) pool.Free(slot);
    // Sanitizer builds still hold the last freed ones back.
    const std::size_t ready = count - detail::SlotPool::Quarantine();
    std::size_t before = 0;
    for (std::size_t k = 0; k < ready; ++k) {
        void* const slot = pool.Allocate();
        ASSERT_EQ(place.count(slot), 1u) << "only freed slots come back while any wait";
        if (k > 0) {
            ASSERT_GT(place[slot], before) << "slot " << k;
        }
        before = place[slot];
        slots[k] = slot;
    }
    for (std::size_t k = 0; k < ready; ++k) {
        pool.Free(slots[k]);
    }
    EXPECT_EQ(pool.LiveCount(), 0u);
}

class Payload : public Behaviour {
    ENGINE_COMPONENT(Payload)
    std::vector<int> data = std::vector<int>(8, 7);
    void Update() override { ++updates; }
    int updates = 0;
};

class Fragile : public Behaviour {
    ENGINE_COMPONENT(Fragile)

    Fragile() = default;
    explicit Fragile(bool fail)
    {
        if (fail) {
            throw std::runtime_error("refused");
        }
    }
};

using Storage = CoreTest;

TEST_F(Storage, AStreamOfShortLivedObjectsStopsGrowingMemory)
{
    GameObject* prototype = GameObject::CreatePrototype("Shot");
    prototype->AddComponent<Payload>();
    prototype->AddComponent<Quiet>();

    const auto wave = [&] {
        for (int i = 0; i < 200; ++i) {
            Destroy(Instantiate(*prototype));
        }
        Frame();
    };
    // Long enough for the sanitizer build's quarantine to fill.
    for (int i = 0; i < 10; ++i) {
        wave();
    }
    const std::size_t objects = detail::PoolFor<GameObject>().Capacity();
    const std::size_t payloads = detail::PoolFor<Payload>().Capacity();
    const std::size_t live = Object::LiveCount();
    for (int i = 0; i < 20; ++i) {
        wave();
    }
    EXPECT_EQ(detail::PoolFor<GameObject>().Capacity(), objects);
    EXPECT_EQ(detail::PoolFor<Payload>().Capacity(), payloads);
    EXPECT_EQ(Object::LiveCount(), live);
    GameObject::DestroyPrototype(prototype);
}

TEST_F(Storage, AnObjectInReusedMemoryIsStillANewObject)
{
    Probe* first = nullptr;
    GameObject* a = MakeProbe("a", &first);
    const Ref<GameObject> refA(a);
    const Ref<Probe> refFirst(first);
    const uint64_t idA = a->GetInstanceID();
    const uint64_t versionA = a->ComponentsVersion();
    Destroy(a);
    Frame();

    // Make objects until one lands where `a` was (at once, or after the
    // sanitizer build's quarantine).
    GameObject* b = nullptr;
    for (int round = 0; round < 100 && b == nullptr; ++round) {
        for (int i = 0; i < 100 && b == nullptr; ++i) {
            GameObject* go = GameObject::Create("b");
            if (static_cast<void*>(go) == static_cast<void*>(a)) {
                b = go;
            } else {
                Destroy(go);
            }
        }
        Frame();
    }
    ASSERT_NE(b, nullptr) << "the pool hands freed slots out again";
    Probe* second = b->AddComponent<Probe>();
    EXPECT_EQ(refA.Get(), nullptr);
    EXPECT_EQ(refFirst.Get(), nullptr);
    EXPECT_NE(b->GetInstanceID(), idA);
    EXPECT_NE(b->ComponentsVersion(), versionA);
    EXPECT_FALSE(second->HasStarted()) << "a new behaviour starts its own life";
    EXPECT_EQ(b->GetComponents<Probe>(), std::vector<Probe*> {second});
    EXPECT_EQ(b->Components().size(), 2u);
    Frame();
    EXPECT_TRUE(J().Has("b.Start"));
    EXPECT_EQ(Ref<Probe>(second).Get(), second);
}

TEST_F(Storage, AConstructorThatThrowsGivesItsSlotBack)
{
    GameObject* go = GameObject::Create("go");
    const std::size_t live = detail::PoolFor<Fragile>().LiveCount();
    const std::size_t objects = Object::LiveCount();
    EXPECT_THROW(go->AddComponent<Fragile>(true), std::runtime_error);
    EXPECT_EQ(detail::PoolFor<Fragile>().LiveCount(), live);
    EXPECT_EQ(Object::LiveCount(), objects);
    EXPECT_EQ(go->Components().size(), 1u);
    EXPECT_NE(go->AddComponent<Fragile>(false), nullptr);
    EXPECT_EQ(detail::PoolFor<Fragile>().LiveCount(), live + 1);
}

} // namespace
} // namespace core_test
