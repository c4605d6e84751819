#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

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

}  // namespace Playtest
