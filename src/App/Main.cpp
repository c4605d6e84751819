/*
 * Reads the command line, opens the window and runs the game until it closes. Main hands the local
 * services their settings before it calls Play, which locks the save folder, builds the content
 * reader, window and application, and launches the game. Failures travel as exceptions to main,
 * which reports them and returns 1.
 */
#include <CLI/CLI.hpp>

#include "App/Launch.h"
#include "App/StandIns/LocalAppLinks.h"
#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalNotifications.h"
#include "App/StandIns/LocalPlatformSignIn.h"
#include "Engine/Application/Application.h"
#include "Engine/Assets/ContentReadAhead.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Exception.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Window/Window.h"

namespace App {
namespace {

using namespace Engine;

const std::string NAME = "Lanternkeep";

int Play(ApplicationOptions options, Vector2Int size, std::optional<int> notification) {
    if (options.SaveDirectory.empty()) options.SaveDirectory = Window::UserDataDirectory(NAME);
    // The lambda lets the lock be const although building it needs a try block. A folder that
    // cannot be used throws, while one that another process holds gives a lock that is not held.
    // Declared before the window and the application, the lock is released after both are gone, so
    // no second game gets the saves while this one is still closing.
    const FolderLock lock = [&] {
        try {
            return FolderLock(options.SaveDirectory);
        } catch (const std::filesystem::filesystem_error& failure) {
            throw Exception("The saves cannot be kept in {}: {}.", options.SaveDirectory.string(),
                            failure.code().message());
        }
    }();
    if (!lock.IsHeld())
        throw Exception("The game is already running with the saves in {}.", options.SaveDirectory.string());

    // The window needs no content until it draws.
    ContentReadAhead content(options.ContentDirectory);
    // The options carry only a pointer, so the reader has to outlive the application; being
    // declared earlier, it is destroyed later.
    options.ContentRead = &content;
    Window window(NAME, size);
    Application application(std::move(options));
    window.Attach(application);
    // Set before Launch so that the game can find it as it starts; empty when no notification was
    // given.
    LocalNotifications::SetLaunchNotification(notification);
    Launch(application);
    return window.Run();
}

int Main(int argc, char** argv) {
    ApplicationOptions options{.ContentDirectory = DefaultContentDirectory(), .Interactive = true};
    // CLI11 checks only values that are given, so this default must itself be a size that
    // ParseScreenSize accepts.
    std::string size = "540x960";
    std::string server;
    std::string platformKey;
    std::string link;

    CLI::App commandLine(NAME + ": hold the wall until dawn.");
    commandLine.set_version_flag("--version", NAME + " " + BuildInfo::Version());
    commandLine
        .add_option("--saves", options.SaveDirectory, "Where to keep the saves; by default the user's data folder")
        ->option_text("DIR");
    commandLine.add_option("--content", options.ContentDirectory, "The game's content")
        ->check(&CheckContentDirectory)
        ->option_text("DIR");
    commandLine.add_option("--size", size, "The window's size; by default " + size)
        ->check([](const std::string& text) { return ParseScreenSize(text) ? "" : "expected a size such as 540x960"; })
        ->option_text("WxH");
    commandLine
        .add_option("--server", server,
                    "The game backend, such as http://127.0.0.1:8470; by default none, and the "
                    "game plays offline")
        ->option_text("URL");
    commandLine
        .add_option("--platform-key-file", platformKey,
                    "The private key (PEM) that the device's game sign-in signs its codes with, whose public half "
                    "the backend holds; by default none, and the device has no game sign-in")
        ->option_text("FILE");
    commandLine.add_option("--link", link, "Starts the game with an app link, such as lanternkeep://open?act=Shop")
        ->option_text("URL");
    // Optional, so that an id of 0 differs from no notification at all.
    std::optional<int> notification;
    commandLine.add_option("--notification", notification, "Starts as a tap on the local notification of that id does")
        ->option_text("ID");
    bool verbose = false;
    commandLine.add_flag("--verbose", verbose,
                         "Also prints the log's information to the terminal, such as the store's transactions; by "
                         "default only warnings and errors");
    // The macro returns from Main for --help, --version and wrong arguments, so nothing below runs
    // then and no save folder is touched.
    CLI11_PARSE(commandLine, argc, argv);
    Log::SetEchoInformation(verbose);
    LocalPlatformSignIn::SetKeyFile(platformKey);
    LocalGameServices::SetAddress(server);
    if (!link.empty()) LocalAppLinks::SetLaunchLink(link);
    // The size can be dereferenced without a test, because the option's check has refused any text
    // that does not parse.
    return Play(std::move(options), *ParseScreenSize(size), notification);
}

}  // namespace
}  // namespace App

// Handlers are tried in order, so the lost display comes before the general one. It only prints,
// since a message box would need the display that went away.
int main(int argc, char** argv) {
    try {
        return App::Main(argc, argv);
    } catch (const Engine::Window::DisplayLost&) {
        // The game has quit as it does when it is closed, so the progress is in the saves.
        fmt::print(stderr, "The display went away; the game has saved and closed.\n");
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        Engine::Window::ShowMessage(App::NAME, failure.what());
    }
    // Reached only after a caught exception; a normal end returns the window's own result above.
    return 1;
}
