/*
 * Runs one session from parsed options to an exit code. Paths, the random seed and a render
 * backend come first; a world then gets its systems and a scene, and is ticked in fixed steps when
 * headless or by the clock in a window. Failures before audio starts return at once. Later ones
 * set exitCode, and the closing steps check it, so control still falls through to the audio
 * shutdown.
 */
#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/AssetsLocator.h"
#include "app/Autoplay.h"
#include "app/PatternViewer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/RenderSystem.h"
#include "game/GameInfo.h"
#include "game/StoreSDK/AnalyticsFileSink.h"
#include "game/UI/PrivicyPanel/DataPrivacyOptInFlow.h"
#include "game/Shooters/ShooterConfig.h"

namespace app {
namespace {

// `what` is the subject of the printed sentence, so callers pass a noun phrase: the scene "Level1"
// gives `cannot start: the scene "Level1" or an asset it uses is broken`.
void PrintAssetErrors(const engine::AssetDatabase& db, const std::string& what)
{
    std::fprintf(stderr, "game: cannot start: %s or an asset it uses is broken\n", what.c_str());
    for (const engine::AssetError& error : db.Errors()) {
        std::fprintf(stderr, "  %s\n", error.what());
    }
}

uint32_t ChooseSeed(const AppOptions& options)
{
    // Tests for presence, not value, so an explicit seed of 0 is honoured.
    if (options.seed) {
        return *options.seed;
    }
    if (options.headless) {
        return 1; // headless runs repeat themselves unless told otherwise
    }
    return std::random_device{}();
}

// Returns null when no usable display exists, leaving the reason in SDL's error string for RunGame
// to print. Headless runs get a backend that draws only when a screenshot is wanted.
std::unique_ptr<engine::RenderBackend> MakeBackend(const AppOptions& options)
{
    if (options.headless) {
        if (!options.screenshot.empty()) {
            return engine::CreateOffscreenBackend();
        }
        return engine::CreateNoneBackend();
    }
    engine::WindowOptions window;
    window.title = std::string(game::kGameTitle);
    std::unique_ptr<engine::RenderBackend> backend = engine::CreateWindowBackend(window);
    // SDL falls back to drivers that show nothing when there is no display; a window nobody
    // can see is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null when video was never initialised; the empty name then counts as no display.
    // Copying the name keeps it usable whatever happens to SDL's own string.
    const std::string name = driver != nullptr ? driver : "";
    if (backend && (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev")) {
        // SDL reported no failure here, so without this RunGame would print an empty or unrelated
        // reason.
        SDL_SetError("SDL chose the \"%s\" video driver, which shows nothing", name.c_str());
        backend.reset();
    }
    return backend;
}

constexpr const char* kPatternViewerScene = "PatternViewer";

// Call only after the scene is loaded, since the viewer is looked up among its objects. False
// means the scene has none.
bool AttachPattern(std::shared_ptr<const game::ShooterConfig> config)
{
    PatternViewer* viewer = engine::FindObjectOfType<PatternViewer>();
    if (viewer == nullptr) {
        return false;
    }
    viewer->SetConfig(std::move(config));
    return true;
}

} // namespace

int RunGame(const AppOptions& options, const char* argv0)
{
    engine::Paths::SetGameFolderName(std::string(game::kGameFolderName));
    if (!options.dataDir.empty()) {
        engine::Paths::SetDataDir(options.dataDir);
    }
    std::filesystem::path assets = options.assetsDir.empty() ? FindAssetsDir(argv0)
                                                             : std::filesystem::path(options.assetsDir);
    if (assets.empty() || !std::filesystem::is_directory(assets)) {
        std::fprintf(stderr, "game: no asset folder found%s%s; pass --assets DIR\n",
                     options.assetsDir.empty() ? "" : " at ", options.assetsDir.c_str());
        return kExitBrokenAssets;
    }
    engine::Paths::SetAssetsDir(assets);
    // Seeded before any scene loads, so random draws made while loading also follow the chosen
    // seed.
    engine::Random::InitState(ChooseSeed(options));
    // Before any scene exists: the engine's own analytics stays off for the whole run.
    game::DataPrivacyOptInFlow::InitStepOne();
    // No store service here: analytics events go to the log and to a file in the data folder.
    game::StoreDB::SetSink(std::make_unique<game::AnalyticsFileSink>());

    std::unique_ptr<engine::RenderBackend> backend = MakeBackend(options);
    if (!backend) {
        std::fprintf(stderr, "game: no display to open a window on (%s); run with --headless\n", SDL_GetError());
        return kExitNoDisplay;
    }

    engine::Audio::Init(/*silent=*/options.headless);
    int exitCode = kExitOk;
    {
        // This inner scope destroys the database and the world, with the systems it owns, before
        // Audio::Shutdown runs.
        engine::World world;
        engine::AssetDatabase db(assets);
        db.MakeCurrent();
        engine::InstallSceneLoader(world, &db);

        // Before the standard systems: its presses go in ahead of the input step that routes them.
        Autoplay* const autoplay = options.autoplay ? world.AddSystem(std::make_unique<Autoplay>()) : nullptr;
        const auto autoplayDone = [autoplay] { return autoplay != nullptr && autoplay->Finished(); };
        // `backend` is moved from here on and must not be used again; later code reaches it
        // through render->Backend().
        engine::RenderSystem* render =
            &engine::AddStandardSystems(world, std::move(backend), {.pollSdlEvents = !options.headless});

        // A pattern to watch overrides the requested scene.
        const std::string scene = options.pattern.empty() ? options.scene : std::string(kPatternViewerScene);
        std::shared_ptr<const game::ShooterConfig> pattern;
        if (!options.pattern.empty()) {
            pattern = db.LoadShared<game::ShooterConfig>(options.pattern);
        }
        // The first step that fails reports itself and skips the rest, so no loop runs on a
        // half-loaded world.
        if (!engine::Resources::LoadDeclared(db)) {
            PrintAssetErrors(db, "a template the game loads while it runs");
            exitCode = kExitBrokenAssets;
        } else if (!options.pattern.empty() && !pattern) {
            PrintAssetErrors(db, "the shooter configuration \"" + options.pattern + "\"");
            exitCode = kExitBrokenAssets;
        } else if (!world.LoadSceneNow(scene)) {
            PrintAssetErrors(db, "the scene \"" + scene + "\"");
            exitCode = kExitBrokenAssets;
        } else if (pattern && !AttachPattern(pattern)) {
            std::fprintf(stderr, "game: the scene \"%s\" has no pattern viewer\n", scene.c_str());
            exitCode = kExitBrokenAssets;
        } else if (options.headless) {
            // An explicit limit wins, then autoplay's 900 s, then 10 s, which at 1/60 s a step is
            // 600 ticks.
            const float seconds = options.seconds.value_or(autoplay != nullptr ? kAutoplayMaxSeconds : 10.0f);
            double elapsed = 0.0;
            while (elapsed < seconds && !world.QuitRequested() && !autoplayDone()) {
                world.Tick(kHeadlessFrameTime);
                elapsed += kHeadlessFrameTime;
            }
        } else {
            using Clock = std::chrono::steady_clock;
            auto last = Clock::now();
            double elapsed = 0.0;
            while (!engine::Input::QuitRequested() && !world.QuitRequested() && !autoplayDone()) {
                const auto now = Clock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                // A 0.5 s stall advances the game by only 0.05 s. `elapsed` adds the capped value,
                // so --seconds counts game time, not wall time.
                if (dt > kMaxWindowFrameTime) dt = kMaxWindowFrameTime;
                world.Tick(dt);
                elapsed += dt;
                // Checked after the tick, so even --seconds 0 shows one frame here, while the
                // headless loop would run none.
                if (options.seconds && elapsed >= *options.seconds) break;
            }
        }
        if (exitCode == kExitOk && autoplay != nullptr && !autoplay->Finished()) {
            // A run cut short by --seconds ends as asked; one that used up its own time is stuck.
            autoplay->GiveUp(/*stuck=*/!options.seconds);
            if (!options.seconds) exitCode = kExitAutoplayStuck;
        }
        if (exitCode == kExitOk && !options.screenshot.empty()) {
            // A window closed before its first tick has no picture yet, so one frame is drawn for
            // the file.
            if (render->Backend().Kind() != engine::BackendKind::Offscreen && render->FramesDrawn() == 0) {
                render->DrawFrame();
            }
            if (!render->SavePng(options.screenshot)) {
                std::fprintf(stderr, "game: could not write the screenshot %s\n", options.screenshot.c_str());
                exitCode = kExitUsage;
            }
        }
        if (exitCode == kExitOk) {
            world.Quit();
        }
    }
    engine::Audio::Shutdown();
    return exitCode;
}

} // namespace app
