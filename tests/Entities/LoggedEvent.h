#pragma once

#include <fstream>

#include "App/Playtest/GameDriver.h"

namespace Entities {

/// The last line that analytics have written for that event, or nothing.
inline std::string LoggedEvent(App::GameDriver& game, const std::string& event) {
    game.Wait(1);
    std::ifstream file(game.SaveDirectory() / "analytics.jsonl");
    std::string found;
    for (std::string line; std::getline(file, line);) {
        if (line.find('"' + event + '"') != line.npos) found = line;
    }
    return found;
}

/// How many lines analytics have written for that event, property or key.
inline int LoggedCount(App::GameDriver& game, const std::string& name) {
    game.Wait(1);
    std::ifstream file(game.SaveDirectory() / "analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(file, line);) count += line.find('"' + name + '"') != line.npos;
    return count;
}

}  // namespace Entities
