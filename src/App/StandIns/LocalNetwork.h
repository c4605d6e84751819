#pragma once

#include <string>
#include <vector>

#include "Engine/Json/Json.h"

namespace App {

/// The device's network. It is there unless told otherwise; the connectivity probe's addresses answer here, so that no
/// start asks the internet, while the game's own backend is reached for real.
class LocalNetwork {
public:
    static void Install();
    /// playtest's `service network offline|online`: the device reaches no network at all, or its local one.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);
};

}  // namespace App
