#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"

/// What a playtest can see of the running game.
namespace App::GameState {

/// Every field, as the `state` command answers.
Engine::Json Describe();
/// One field; throws for an unknown name.
Engine::Json Field(std::string_view name);

/// How many objects of each class are alive.
Engine::Json Census();

/// Without their tags, in drawing order.
std::vector<std::string> VisibleTexts();
/// Whether that is the current screen, an open window or a reachable button.
bool Shows(std::string_view name);

}  // namespace App::GameState
