// Loads every file of the content and prints each mistake as `file:line: what is wrong`.

#include <fmt/format.h>

#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Log.h"

int main(int argc, char** argv) {
    using namespace Engine;
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        fmt::print(stderr, "Usage: check-content [DIR]\n");
        return 2;
    }

    // Every mistake is a logged error, and so is whatever else goes wrong while the content loads.
    Log::SetEcho(false);
    const Log::Listener printer([](const LogEntry& entry) {
        if (entry.IsError()) fmt::print("{}\n", entry.Message);
    });
    {
        const auto directory = argc == 2 ? std::filesystem::path(argv[1]) : BuildInfo::SourceDirectory() / "content";
        const Application application({.ContentDirectory = directory, .Seed = 0, .VirtualClock = true});
        Assets::CheckAll();
    }
    return Log::ErrorCount() == 0 ? 0 : 1;
}
