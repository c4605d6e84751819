/*
 * Takes rule sentences out of the README with regular expressions and compares their numbers with
 * what the booted game answers. Both tests boot the game first, narrow the text to one phrase, and
 * then ask the energy config or the world manager about the stages that the phrase covers. Stages
 * count from one in the text and from zero in the game's calls, hence the `- 1` in the arguments.
 */
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "Engine/Core/BuildInfo.h"
#include "Entities/GameTest.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/WorldProgress/WorldManager.h"

namespace Entities {
namespace {

// The README's "How to play" states rules that live in the content. These read them back from its sentences, so that
// a change to either side that leaves the other behind fails here.
class ReadmeTest : public GameTest {
public:
    static std::string Readme() {
        std::ifstream file(BuildInfo::SourceDirectory() / "README.md");
        std::stringstream text;
        text << file.rdbuf();
        // Lines are wrapped anywhere: read the text as one line.
        return std::regex_replace(text.str(), std::regex(R"(\s+)"), " ");
    }

    // The match points into `text`, so the caller must keep that string alive while it reads the
    // groups. A pattern that is not found fails the test without stopping it: the groups are then
    // empty, and `std::stoi` of one throws.
    static std::smatch Find(const std::string& text, const std::string& pattern) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(text, match, std::regex(pattern))) << "the README no longer says " << pattern;
        return match;
    }
};

TEST_F(ReadmeTest, TheEnergyThatItSaysABattleCostsIsWhatEachStageCosts) {
    Boot();
    const std::string readme = Readme();
    const std::string costs = Find(readme, R"(A battle costs ([^.]*) beyond)")[0];
    const StageEnergyCostConfig& config = GameplayGlobalData::GetStageEnergyCostConfig();

    // Starting from 0 makes the first band begin at stage 1; after a band "1 to 5" the next must
    // begin at 6, so holes and overlaps both fail.
    int last = 0;
    const std::regex band(R"((\d+)(?: energy)? on (?:stages )?(\d+) to (\d+))");
    for (std::sregex_iterator it(costs.begin(), costs.end(), band), end; it != end; ++it) {
        const int cost = std::stoi((*it)[1]);
        const int first = std::stoi((*it)[2]);
        EXPECT_EQ(first, last + 1) << "a stage between the bands that the README names";
        last = std::stoi((*it)[3]);
        for (int stage = first; stage <= last; ++stage)
            EXPECT_EQ(config.GetEnergyCostForStage(stage - 1), cost) << stage;
    }
    // Without a band the loop above would have compared nothing.
    ASSERT_GT(last, 0);
    const int beyond = std::stoi(Find(costs, R"(and (\d+) beyond)")[1]);
    for (const int stage : {last + 1, last + 100, 100'000}) EXPECT_EQ(config.GetEnergyCostForStage(stage - 1), beyond);
}

TEST_F(ReadmeTest, HardModeOpensWhenItSays) {
    Boot();
    WorldManager& world = *AGame::Service<WorldManager>();
    const std::string readme = Readme();
    const std::string gap = Find(readme, R"(hard mode, which opens once the stage (\w+) further on is won)")[1];
    const std::map<std::string, int> numbers{{"one", 1}, {"two", 2}, {"three", 3}};
    ASSERT_TRUE(numbers.contains(gap)) << gap;
    const auto opens = [&](int stage, int highestWon) {
        world.SetHighestStageIndexCompleted(highestWon - 1);
        return world.IsStageDiffModeUnlocked(StageDiffMode::Hard, stage - 1);
    };
    for (int stage = 1; stage <= 40; ++stage) {
        // With a gap of two, stage 1 needs stage 3: closed with 2 won, open with 3.
        const int needed = stage + numbers.at(gap);
        EXPECT_FALSE(opens(stage, needed - 1)) << stage;
        EXPECT_TRUE(opens(stage, needed)) << stage;
    }

    const std::smatch example = Find(readme, R"(that of stage (\d+) with stage (\d+))");
    EXPECT_FALSE(opens(std::stoi(example[1]), std::stoi(example[2]) - 1));
    EXPECT_TRUE(opens(std::stoi(example[1]), std::stoi(example[2])));
}

}  // namespace
}  // namespace Entities
