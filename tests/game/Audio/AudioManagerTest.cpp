/*
 * Checks the sound path from a request through AudioManager to the audio backend, using a
 * recording backend whose list of voices shows what was started and how loud. The fixture installs
 * that backend, fixes the random seed and creates a manager at full volume; the tests then make
 * requests and tick the world, since the manager's same-name rule lasts for one frame. Other tests
 * cover the random helpers, Feedback with its particles, the manager that is made on demand, and
 * reading Feedback from JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "game/Managers/AudioManager.h"
#include "game/Utils/AudioToolKit.h"
#include "game/Utils/Feedback.h"
#include "tests/engine/audio/RecordingAudioBackend.h"

namespace game {
namespace {

constexpr float Frame = 0.02f;

// Asks for sounds from its Update, one list of clips per frame, the way the
// game's shooters and hits do.
class SoundRequester : public Behaviour {
    ENGINE_COMPONENT(SoundRequester)

    std::vector<std::vector<const AudioClip*>> frames;
    // Index of the list to play next. It keeps counting past the end, where Update asks for
    // nothing.
    std::size_t frame = 0;

protected:
    void Update() override
    {
        if (frame < frames.size())
            for (const AudioClip* clip : frames[frame]) AudioToolKit::Play(clip, 1.0f);
        ++frame;
    }
};

// An empty marker, so that copies of the particle template can be found by type.
class Spark : public Behaviour {
    ENGINE_COMPONENT(Spark)
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<engine::testing::RecordingAudioBackend>();
        // The raw pointer is taken before the move below, which hands ownership to Audio. It must
        // not be used after Audio::Shutdown.
        backend = recording.get();
        Audio::SetBackend(std::move(recording));
        // A fixed seed makes the counts in the random tests repeatable.
        Random::InitState(1234);
        manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
        // At full volume a request's own volume reaches the backend unchanged. Tests of the
        // product set another value.
        manager->Volume = 1.0f;
        world.Tick(Frame);  // the requester and manager start before the frames below
    }
    void TearDown() override { Audio::Shutdown(); }

    // Runs one frame per entry and returns how many sounds each frame started.
    std::vector<std::size_t> Run(std::vector<std::vector<const AudioClip*>> frames)
    {
        // Requesters of earlier runs stay in the world, but each has moved past its own lists and
        // asks for nothing more.
        SoundRequester* const requester = GameObject::Create("Requester")->AddComponent<SoundRequester>();
        world.Tick(Frame);  // started, with nothing to ask for yet
        requester->frames = std::move(frames);
        // The tick above may already have advanced the index, so it is set back before the first
        // real frame.
        requester->frame = 0;
        const std::size_t count = requester->frames.size();
        std::vector<std::size_t> started;
        for (std::size_t i = 0; i < count; ++i) {
            // The voice list grows with each started sound, so the difference across one tick is
            // that frame's count.
            const std::size_t before = backend->voices.size();
            world.Tick(Frame);
            started.push_back(backend->voices.size() - before);
        }
        return started;
    }

    World world;
    engine::testing::RecordingAudioBackend* backend = nullptr;
    AudioManager* manager = nullptr;
    const AudioClip* shoot = AudioClips::Get("Shoot");
    const AudioClip* hit = AudioClips::Get("Hit");
};

TEST_F(AudioManagerTest, ASoundIsStartedOnlyWhenItsNameDiffersFromTheLastOneThisFrame)
{
    // Another clip that happens to share a name counts as the same sound.
    static const AudioClip otherShoot("Shoot", std::vector<int16_t>(441, 500));
    const AudioClip* const a = shoot;
    const AudioClip* const b = hit;
    const struct {
        const char* what;
        std::vector<std::vector<const AudioClip*>> frames;
        std::vector<std::size_t> started;
    } cases[] = {
        {"A, A in one frame", {{a, a}}, {1}},
        {"A, B, A in one frame", {{a, b, a}}, {3}},
        {"A, A, B, B, A", {{a, a, b, b, a}}, {3}},
        {"two clips named alike", {{a, &otherShoot}}, {1}},
        {"A in consecutive frames", {{a}, {a}, {a, a}}, {1, 1, 1}},
        {"A, B then B, A", {{a, b}, {b, a}}, {2, 2}},
        {"null clips are ignored", {{nullptr, a, nullptr, a}}, {1}},
    };
    // In "A, A, B, B, A" the first A starts, the second has the same name and is dropped, B
    // starts, its repeat is dropped, and the last A starts because the previous name is now B's:
    // three sounds. The extra tick inside Run keeps one case's last name out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.frames), c.started);
    }
}

TEST_F(AudioManagerTest, TheNameIsForgottenLateInTheFrame)
{
    EXPECT_NE(manager->PlaySFX(shoot, 1.0f, false), nullptr);
    EXPECT_EQ(manager->PlayedSFXNameThisFrame, "Shoot");
    // A dropped request is reported as a null source.
    EXPECT_EQ(manager->PlaySFX(shoot, 1.0f, false), nullptr);
    world.Tick(Frame);
    // The tick emptied the remembered name, so the same clip may start again.
    EXPECT_EQ(manager->PlayedSFXNameThisFrame, "");
    EXPECT_NE(manager->PlaySFX(shoot, 1.0f, false), nullptr);
}

TEST_F(AudioManagerTest, SourceVolumeIsMasterTimesRequest)
{
    // Expected product: 0.8 x 0.5 = 0.4, both on the source and in the voice sent to the backend.
    manager->Volume = 0.8f;
    AudioSource* const source = manager->PlaySFX(shoot, 0.5f, false);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(backend->voices.back().volume, 0.4f);
    EXPECT_EQ(source->Clip(), shoot);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioManagerTest, ASourceLivesForItsClipAndIsThenForgotten)
{
    // Half of SampleRate samples last half a second. The clip is static so that it outlives the
    // sources playing it.
    static const AudioClip halfSecond("HalfSecond", std::vector<int16_t>(AudioClip::SampleRate / 2, 500));
    // A Ref turns false once its object is destroyed, which lets the test watch the source
    // disappear without touching a dead pointer.
    const Ref<AudioSource> source = manager->PlaySFX(&halfSecond, 1.0f, false);
    ASSERT_TRUE(source);
    for (int i = 0; i < 24; ++i) world.Tick(Frame);  // 0.48 s
    EXPECT_TRUE(source);
    world.Tick(Frame);
    world.Tick(Frame);  // 0.52 s
    EXPECT_FALSE(source);
    // The list still has its entry although the source behind it is gone. The next PlaySFX clears
    // it out, which is why the size is again 1 after one more sound.
    ASSERT_EQ(manager->CurrentAudios.size(), 1u);

    manager->PlaySFX(hit, 1.0f, false);
    ASSERT_EQ(manager->CurrentAudios.size(), 1u);
    EXPECT_EQ(manager->CurrentAudios[0]->Clip(), hit);
}

TEST_F(AudioManagerTest, ForbidRepeatRemovesSourcesOfThatVeryClipOnly)
{
    // One second long, so this source is still playing after the few ticks below.
    static const AudioClip otherShoot("Shoot", std::vector<int16_t>(AudioClip::SampleRate, 500));
    const Ref<AudioSource> first = manager->PlaySFX(shoot, 1.0f, false);
    const Ref<AudioSource> sameName = manager->PlaySFX(&otherShoot, 1.0f, false);
    EXPECT_FALSE(sameName) << "same name in the same frame";
    world.Tick(Frame);
    const Ref<AudioSource> second = manager->PlaySFX(&otherShoot, 1.0f, false);
    const Ref<AudioSource> other = manager->PlaySFX(hit, 1.0f, false);
    world.Tick(Frame);

    // With ForbidRepeat the source of shoot leaves the list before the new one joins. The clip
    // itself is compared, not its name, so second survives although it is also called "Shoot".
    const Ref<AudioSource> third = manager->PlaySFX(shoot, 1.0f, true);
    ASSERT_TRUE(third);
    ASSERT_EQ(manager->CurrentAudios.size(), 3u);
    EXPECT_EQ(manager->CurrentAudios[0], second);
    EXPECT_EQ(manager->CurrentAudios[1], other);
    EXPECT_EQ(manager->CurrentAudios[2], third);
    // Removal from the list is immediate, but the source object goes with the next tick.
    world.Tick(Frame);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(other);
}

// The walk over the sources comes before the same-frame check, so even a
// dropped request with ForbidRepeat removes the sources of its clip, the one
// it started a moment ago included.
TEST_F(AudioManagerTest, ADroppedRequestHasAlreadyWalkedTheSources)
{
    const Ref<AudioSource> first = manager->PlaySFX(shoot, 1.0f, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(manager->PlaySFX(shoot, 1.0f, true), nullptr);
    // The second call removed the first source from the list and then started nothing, so the list
    // ends up empty.
    EXPECT_TRUE(manager->CurrentAudios.empty());
    world.Tick(Frame);
    EXPECT_FALSE(first);
}

TEST_F(AudioManagerTest, PlayWithPossibilityZeroNeverPlays)
{
    for (int i = 0; i < 200; ++i) {
        AudioToolKit::PlayWithPossibility(shoot, 1.0f, 0.0f);
        // A tick between requests clears the remembered name. Without it the same-name rule would
        // drop requests and spoil the count.
        world.Tick(Frame);
    }
    EXPECT_TRUE(backend->voices.empty());

    int played = 0;
    for (int i = 0; i < 200; ++i) {
        const std::size_t before = backend->voices.size();
        AudioToolKit::PlayWithPossibility(shoot, 1.0f, 0.5f);
        played += static_cast<int>(backend->voices.size() - before);
        world.Tick(Frame);
    }
    // About 100 of 200 are expected at a chance of one half; the limits leave 40 on either side.
    EXPECT_GT(played, 60);
    EXPECT_LT(played, 140);

    const Random::State state = Random::GetState();
    AudioToolKit::PlayWithPossibility(nullptr, 1.0f, 1.0f);
    const float next = Random::Value();
    // Both values are drawn from the same saved state, so they match only if the null request used
    // up no random number.
    Random::SetState(state);
    EXPECT_EQ(next, Random::Value()) << "no draw without a clip";
}

TEST_F(AudioManagerTest, RandomPlayPicksFromTheList)
{
    // An empty list is accepted and starts nothing.
    AudioToolKit::RandomPlay({}, 1.0f);
    EXPECT_TRUE(backend->voices.empty());

    int shoots = 0;
    int hits = 0;
    for (int i = 0; i < 100; ++i) {
        AudioToolKit::RandomPlay({shoot, hit}, 1.0f);
        world.Tick(Frame);
    }
    for (const auto& v : backend->voices) (v.clip == "Shoot" ? shoots : hits) += 1;
    EXPECT_EQ(shoots + hits, 100);
    EXPECT_GT(shoots, 25);
    EXPECT_GT(hits, 25);
}

TEST_F(AudioManagerTest, FeedbackPlaysItsSoundAndCopiesItsParticlesAtThePoint)
{
    // A prototype is not found by FindObjectsOfType, so the counts below are of copies alone. It
    // has to be destroyed by hand at the end.
    GameObject* const sparkTemplate = GameObject::CreatePrototype("Sparks");
    sparkTemplate->AddComponent<Spark>();
    manager->Volume = 0.5f;

    // A default Feedback has neither sound nor particles, and playing it does nothing.
    Feedback nothing;
    nothing.PlayFeedback(Vector3(1, 2, 0));
    EXPECT_TRUE(backend->voices.empty());
    EXPECT_TRUE(FindObjectsOfType<Spark>().empty());

    Feedback particlesOnly;
    particlesOnly.Particles = TemplateRef("templates/sparks.json", sparkTemplate);
    particlesOnly.PlayFeedback(Vector3(3, 4, 0));
    EXPECT_TRUE(backend->voices.empty());
    std::vector<Spark*> sparks = FindObjectsOfType<Spark>();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->transform().Position(), Vector3(3, 4, 0));
    EXPECT_EQ(sparks[0]->transform().Rotation(), Quaternion::Identity());

    Feedback both;
    both.SFX = hit;
    both.Volume = 0.6f;
    both.Particles = TemplateRef("templates/sparks.json", sparkTemplate);
    world.Tick(Frame);
    both.PlayFeedback(Vector3(-1, 0, 0));
    ASSERT_EQ(backend->voices.size(), 1u);
    EXPECT_EQ(backend->voices[0].clip, "Hit");
    // Request 0.6 times master 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(backend->voices[0].volume, 0.3f);
    // One copy from particlesOnly and one from this call.
    EXPECT_EQ(FindObjectsOfType<Spark>().size(), 2u);
    GameObject::DestroyPrototype(sparkTemplate);
}

// Without a manager in the scene the singleton makes one, which keeps a
// volume of 0; while managers are going away, requests are dropped.
TEST(AudioManagerWithoutScene, TheMadeManagerIsSilentAndAGoneOneDropsRequests)
{
    auto recording = std::make_unique<engine::testing::RecordingAudioBackend>();
    engine::testing::RecordingAudioBackend* const backend = recording.get();
    Audio::SetBackend(std::move(recording));
    {
        // The inner scope ends the world before the backend is shut down below.
        World world;
        AudioManager::Reload();
        AudioToolKit::Play(AudioClips::Get("Coin"), 1.0f);
        ASSERT_EQ(backend->voices.size(), 1u);
        // The sound is started all the same, just at zero volume.
        EXPECT_EQ(backend->voices[0].volume, 0.0f);
        GameObject* const made = GameObject::Find("(singleton) AudioManager");
        ASSERT_NE(made, nullptr);

        Destroy(made);
        world.Tick(Frame);
        AudioToolKit::Play(AudioClips::Get("Coin"), 1.0f);
        // The count stays at 1 and no object of that name returns: a manager that has been
        // destroyed is not made again by a request.
        EXPECT_EQ(backend->voices.size(), 1u);
        EXPECT_EQ(GameObject::Find("(singleton) AudioManager"), nullptr);
    }
    Audio::Shutdown();
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(FeedbackData, ReadsSoundVolumeAndParticlesFromDesignerFiles)
{
    ReadContext context("assets/shooters/test.json", nullptr);
    Feedback feedback;
    ReadRecord(Json::parse(R"({"SFX": "Explosion", "Volume": 0.5, "Particles": null})"), feedback, context);
    EXPECT_EQ(context.ErrorCount(), 0u);
    EXPECT_EQ(feedback.SFX, AudioClips::Get("Explosion"));
    EXPECT_FLOAT_EQ(feedback.Volume, 0.5f);
    // An explicit null in the file leaves the template reference empty.
    EXPECT_FALSE(feedback.Particles);

    Feedback defaults;
    ReadRecord(Json::parse(R"({"SFX": "Boom"})"), defaults, context);
    // The context is shared with the first read, which added no errors, so this one comes from the
    // unknown clip name. The bad field stays null, and the missing Volume keeps its default of 1.
    ASSERT_EQ(context.ErrorCount(), 1u);
    EXPECT_EQ(context.Errors()[0].Pointer(), "/SFX");
    EXPECT_EQ(defaults.SFX, nullptr);
    EXPECT_FLOAT_EQ(defaults.Volume, 1.0f);
}

} // namespace
} // namespace game
