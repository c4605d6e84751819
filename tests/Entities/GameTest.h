#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Entities/Prelude.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

/// Plays the real game, with its own content and an empty save folder. The test fails if it logs an error that it does
/// not take, or if any object outlives the game.
///
///     Boot().Tap("Settings");
///     Play().WaitFor("Language");
class GameTest : public testing::Test {
public:
    ~GameTest() override {
        _driver.reset();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        EXPECT_EQ(Object::LiveCount(), _objectsBefore) << "objects outlived the game";
    }

    /// Before the start: adds a content file, or stands in for one of the game's.
    void AddContent(std::string key, std::string yaml) { _content.emplace_back(std::move(key), std::move(yaml)); }

    /// Starts the game, and leaves it at its loading screen.
    App::GameDriver& Launch(App::GameDriverOptions options = {}) {
        options.BeforeLaunch = [this, before = options.BeforeLaunch] {
            for (const auto& [key, yaml] : _content) Assets::AddText(key, yaml);
            if (before) before();
        };
        return _driver.emplace(std::move(options));
    }

    /// Starts the game, and runs it until the main menu takes taps.
    App::GameDriver& Boot(App::GameDriverOptions options = {}) {
        Launch(std::move(options));
        return WaitForMenu();
    }

    /// Quits, and boots again with the same saves. Let go of every handle first.
    App::GameDriver& Restart() {
        Play().Restart();
        return WaitForMenu();
    }

    App::GameDriver& WaitForMenu() {
        Play().WaitFor("MainMenu");
        Play().WaitFor("Settings");
        if (_leaveOutMetaBonuses) DropMetaBonuses();
        return Play();
    }

    /// From the next boot on, battles leave out what the meta game adds to them (hero power, the base's skins), so that
    /// their figures are the towers' and the creatures' own.
    void LeaveOutMetaBonuses() { _leaveOutMetaBonuses = true; }

    App::GameDriver& Play() { return _driver.value(); }
    /// Quits now: a fixture whose save folders are its own quits before they go.
    void Quit() { _driver.reset(); }

    /// Runs frames until the task is done, and gives its result.
    template <class T>
    T Await(const Task<T>& task) {
        Play().RunUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    /// The errors logged since they were last taken.
    std::vector<std::string> TakeErrors() {
        const std::scoped_lock lock(_logMutex);
        return std::exchange(_errors, {});
    }
    /// The warnings logged since they were last taken.
    std::vector<std::string> TakeWarnings() {
        const std::scoped_lock lock(_logMutex);
        return std::exchange(_warnings, {});
    }

private:
    static void DropMetaBonuses() {
        const auto modifiers = AGame::Service<ModifierManager>();
        if (const auto equipment = AGame::TryGetService<SocketedEquipmentManager>())
            modifiers->RemoveProvider(equipment);
        if (const auto skins = AGame::TryGetService<BuildingSkinManager>()) {
            for (const Weak<ABuildingSkinModule<>>& module : skins->SkinModules()) {
                if (auto* provider = Cast<IModifierProvider>(module.Get())) modifiers->RemoveProvider(provider);
            }
        }
    }

    bool _leaveOutMetaBonuses = false;
    const size_t _objectsBefore = Object::LiveCount();
    std::vector<std::pair<std::string, std::string>> _content;
    std::mutex _logMutex;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    Log::Listener _logListener{[this](const LogEntry& entry) {
        const std::scoped_lock lock(_logMutex);
        if (entry.IsError()) _errors.push_back(entry.Message);
        if (entry.Type == LogType::Warning) _warnings.push_back(entry.Message);
    }};
    std::optional<App::GameDriver> _driver;
};

}  // namespace Entities
