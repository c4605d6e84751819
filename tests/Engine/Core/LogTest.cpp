#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

namespace Engine {

// The terminal of a player's game keeps to warnings and errors unless information is asked for; listeners, such as the
// developer console, hear everything either way.
TEST(Log, PrintsInformationOnlyWhenAskedFor) {
    Log::SetEcho(true);
    for (const bool information : {false, true}) {
        Log::SetEchoInformation(information);
        std::vector<std::string> heard;
        const Log::Listener listener([&](const LogEntry& entry) { heard.push_back(entry.Message); });
        testing::internal::CaptureStderr();
        Log::Info("[Store] transaction 17 finished");
        Log::Warning("[Store] slow answer");
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.find("transaction 17") != std::string::npos, information) << printed;
        EXPECT_NE(printed.find("warning: [Store] slow answer"), std::string::npos) << printed;
        EXPECT_EQ(heard, (std::vector<std::string>{"[Store] transaction 17 finished", "[Store] slow answer"}));
    }
    Log::SetEchoInformation(true);
    Log::SetEcho(std::getenv("LANTERNKEEP_TEST_LOG") != nullptr);
}

}  // namespace Engine
