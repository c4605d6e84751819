#pragma once

#include <string>
#include <vector>

#include "Engine/Json/Json.h"

namespace App {

/// Wires the game backend's client to the server at the address that the player or the developer set, and can take
/// that server down and up again as a lost network would: while it is down every request to it fails to connect,
/// and the answer comes on a later frame, as a real failure's would. Down is kept in a file beside the saves.
class LocalGameServices {
public:
    static constexpr std::string_view FILE_NAME = "backend-standin.json";

    /// For every later start in this process; empty: no backend, the game plays offline.
    static void SetAddress(std::string address);
    static const std::string& Address();
    static void Install();

    static bool IsDown();
    static void SetDown(bool down);
    static Engine::Json Describe();
    /// playtest's `service backend down|up`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

    /// Where the device's virtual clock and the server's have stood together: another process that plays on from
    /// this one's clock, as a second phone of the same player, takes them, so that both read the cloud's times alike.
    static Engine::Json ClockSamples();
    static void TakeClockSamples(const Engine::Json& samples);
};

}  // namespace App
