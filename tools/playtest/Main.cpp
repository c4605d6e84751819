#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <memory>

#include "App/Launch.h"
#include "App/Playtest/GameDriver.h"
#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalPlatformSignIn.h"
#include "Engine/Core/Log.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Storage/Preferences.h"
#include "Entities/Global/Game.h"
#include "playtest/Script.h"

namespace {

/// The device's language: the game speaks it until the player chooses another in the settings.
void SpeakOnDevice(const std::string& code) {
    using Entities::Game;
    // Runs before each launch, so the check keeps a language already in the preferences from being
    // overwritten by a restart.
    if (!Engine::Preferences::HasKey(Game::LANGUAGE_KEY)) Engine::Preferences::SetString(Game::LANGUAGE_KEY, code);
}

bool Play(const App::GameDriverOptions& options, const std::filesystem::path& scriptPath, const std::string& language,
          const std::filesystem::path& clockFile) {
    std::ifstream script(scriptPath);
    // With no script path the stream is left unopened and failed, so only a path that was given
    // may count as unreadable.
    if (!scriptPath.empty() && !script) throw Engine::Exception("{} cannot be read.", scriptPath.string());
    App::GameDriver game(options);
    if (!language.empty() && Engine::Localization::SelectedLocale().Code() != language)
        throw Engine::Exception("--language: the game does not speak '{}'", language);
    const bool succeeded = Playtest::RunScript(game, scriptPath.empty() ? std::cin : script, std::cout);
    // Reached even when commands failed, since RunScript answers false for those instead of
    // throwing. The device that started this one can then go on from the clock left here.
    if (!clockFile.empty()) Playtest::LeaveSharedClock(clockFile);
    return succeeded;
}

/// What another device of the same player starts with: these options, less the saves, the script and the clock.
std::vector<std::string> DeviceArguments(int argc, char** argv, const std::filesystem::path& script) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // The value is a word of its own here, so it is skipped too; the form with an equals sign
        // is one word. From "--seed 7 --saves a --size=540x960 s.txt" with script s.txt, what is
        // left is "--seed", "7" and "--size=540x960".
        if (argument == "--saves" || argument == "--clock-file") {
            ++index;
        } else if (!argument.starts_with("--saves=") && !argument.starts_with("--clock-file=") &&
                   (script.empty() || argument != script.string())) {
            arguments.emplace_back(argument);
        }
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) try {
    App::GameDriverOptions options{.Drawing = true, .NewPlayer = true};
    std::string size = "540x960";
    std::filesystem::path script;
    std::string server;
    std::string platformKey;
    std::string language;
    std::filesystem::path clockFile;

    CLI::App commandLine("Plays the game with no display: one command a line, each answered by a line of JSON.");
    commandLine.footer(Playtest::DescribeCommands());
    commandLine.add_option("--saves", options.SaveDirectory, "By default a temporary folder")->option_text("DIR");
    commandLine.add_option("--content", options.ContentDirectory, "By default the game's own")
        ->check(&App::CheckContentDirectory)
        ->option_text("DIR");
    commandLine.add_option("--seed", options.Seed, "The same seed and script give the same answers")->option_text("N");
    commandLine.add_option("--size", size, "By default " + size)->option_text("WxH");
    commandLine.add_flag("!--no-drawing", options.Drawing, "Quicker and smaller, but windows blur nothing");
    commandLine.add_flag("!--experienced", options.NewPlayer, "Starts on the menu, past the intro and the tutorials");
    commandLine.add_option("script", script, "By default standard input")->check(CLI::ExistingFile);
    commandLine.add_option("--server", server, "The game backend's address; by default none: offline")
        ->option_text("URL");
    commandLine
        .add_option("--platform-key-file", platformKey,
                    "The private key (PEM) that the device's game sign-in signs with; by default none: no sign-in")
        ->option_text("FILE");
    commandLine.add_option("--language", language, "The device's language, such as de; by default en")
        ->option_text("CODE");
    commandLine
        .add_option("--clock-file", clockFile,
                    "Plays on from the clock that another device of the script left in the file, and leaves its own")
        ->option_text("FILE");
    CLI11_PARSE(commandLine, argc, argv);
    // Has to follow the parsing, which fills in the script path that is to be left out.
    Playtest::SetDeviceArguments(DeviceArguments(argc, argv, script));
    // The clock is taken at the first start alone: a restart plays on from where it stands.
    options.BeforeLaunch = [language, clockFile, first = std::make_shared<bool>(true)] {
        if (!language.empty()) SpeakOnDevice(language);
        // The flag sits behind a shared pointer so that copies of this hook share it: whichever
        // copy runs first takes the clock, and later launches find it false.
        if (!clockFile.empty() && std::exchange(*first, false)) Playtest::TakeSharedClock(clockFile);
    };
    App::LocalGameServices::SetAddress(server);
    App::LocalPlatformSignIn::SetKeyFile(platformKey);

    const std::optional<Engine::Vector2Int> pixels = App::ParseScreenSize(size);
    if (!pixels) throw Engine::Exception("--size: expected a size such as 540x960");
    options.Size = *pixels;
    // The script is played before the errors are counted. Even if every command succeeded, one
    // logged error makes the status 1, and OtherDevice treats such a status as a failure.
    return Play(options, script, language, clockFile) && Engine::Log::ErrorCount() == 0 ? 0 : 1;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
