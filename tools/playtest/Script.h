#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"

namespace App {
class GameDriver;
}

namespace Playtest {

/// Runs one line. The answer has "ok", and "error" when that is false.
Engine::Json RunCommand(App::GameDriver& game, std::string_view line);

/// Answers each command with a line of JSON, and goes on after a failure. True when all succeeded.
bool RunScript(App::GameDriver& game, std::istream& script, std::ostream& answers);

/// A line for each form of each command.
std::string DescribeCommands();

/// The options that another device of the same player starts with: this run's, less its saves, script and clock.
void SetDeviceArguments(std::vector<std::string> arguments);
/// A clock that runs on across the devices of one script: each plays on from where the last one left it, and reads the
/// server's times as the others do.
void TakeSharedClock(const std::filesystem::path& file);
void LeaveSharedClock(const std::filesystem::path& file);

}  // namespace Playtest
