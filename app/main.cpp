// The game binary: the window, or a headless run for tests, tools and CI.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameApp.h"

// Each option writes straight into a field of `options`, so one left off the command line keeps
// the value AppOptions starts with.
int main(int argc, char** argv)
{
    app::AppOptions options;
    CLI::App cli{"Bullet Arena: a top-down action shooter"};
    cli.add_flag("--headless", options.headless, "Run without a window, at a fixed frame time, as fast as possible");
    // The check refuses zero and negative numbers while parsing, so `--seconds 0` ends as a usage
    // error before the game starts.
    cli.add_option("--seconds", options.seconds, "Game seconds to run, then exit")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Random seed");
    cli.add_option("--assets", options.assetsDir, "Asset folder (default: the project's assets/)");
    cli.add_option("--data-dir", options.dataDir, "Writable data folder (save file, preferences)");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG");
    cli.add_option("--pattern", options.pattern,
                   "Watch one shooter configuration (e.g. shooters/ring_bloom.json) fired again and again");
    cli.add_flag("--autoplay", options.autoplay,
                 "A scripted player plays the level to its outcome, printing a line per wave");
    cli.add_option("--log-level", options.logLevel,
                   "Lowest log level printed on stderr: debug, info, warning (default) or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help as well: exit() prints the text and returns 0 for it, which
        // becomes kExitOk. Its various nonzero codes all become kExitUsage.
        return cli.exit(e) == 0 ? app::kExitOk : app::kExitUsage;
    }
    // argv[0] may be missing when argc is 0, so RunGame then gets null.
    return app::RunGame(options, argc > 0 ? argv[0] : nullptr);
}
