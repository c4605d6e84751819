#include <gtest/gtest.h>

#include <sstream>

#include "App/Playtest/GameDriver.h"
#include "Engine/Core/Log.h"
#include "playtest/Script.h"

namespace App {
namespace {

using namespace Engine;

// Windows whose lists and cards fill in while they are being shown: each list holds its own parent view, so that what
// comes then joins a view that is not itself in the middle of showing, and the terminal stays quiet.
TEST(ViewLinkingTest, WindowsThatFillInAsTheyShowLinkNoViewDuringTheirShow) {
    std::vector<std::string> warnings;
    const Log::Listener listener([&](const LogEntry& entry) {
        if (entry.Type == LogType::Warning && entry.Message.find("LinkViewBehavior") != std::string::npos)
            warnings.push_back(entry.Message);
    });
    GameDriver game({.Seed = 3});
    std::istringstream script(R"(wait-for Play
tap OfferChain/Open
wait-for ChainWindow
tap Close
wait 1
wait-for Base
tap Base
wait-for Bestiary/Face
tap Bestiary/Face
wait-for Close
back
wait 1
tap Hall/Face
wait 1
back
wait 1
tap Wall/Face
wait 1
back
wait 1
tap Equipment
wait-for AllHeroes
tap AllHeroes
wait 1
back
wait 1
restart-with tests/play/thawed-tower
wait-for FrostTower
tap FrostTower
wait-for Entry
)");
    std::ostringstream answers;
    EXPECT_TRUE(Playtest::RunScript(game, script, answers)) << answers.str();
    EXPECT_EQ(warnings, std::vector<std::string>{}) << answers.str();
}

}  // namespace
}  // namespace App
