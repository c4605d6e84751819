/*
 * Runs one parameterised test for each name in Target::NAMES. It first replays the stored inputs
 * for that target, then feeds it 300 mutated seeds, all through the same target object. An input
 * passes when Run doesn't throw, whether or not the reader accepts the text.
 */
#include <gtest/gtest.h>

#include <random>

#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"
#include "fuzz/Targets.h"

namespace Fuzz {
namespace {

using namespace Engine;

constexpr int MUTATIONS = 300;

/// The short form of `./run soak fuzz`. Every find of the long one is kept under Cases/.
class FuzzTest : public testing::TestWithParam<std::string_view> {
public:
    FuzzTest() { Log::SetEcho(false); }
    ~FuzzTest() override { Log::SetEcho(true); }

protected:
    const std::unique_ptr<Target> _target = Target::Create(GetParam());
};

TEST_P(FuzzTest, EarlierFindsAndSplicedSeedsAreSurvived) {
    for (const auto& file : Files::List(BuildInfo::SourceDirectory() / "tests/tools/fuzz/Cases" / GetParam())) {
        EXPECT_NO_THROW(_target->Run(Files::Read(file).value())) << file;
    }

    const std::vector<std::string> seeds = _target->Seeds();
    // A fixed seed gives the same 300 inputs on each run, so a failure can be repeated.
    std::mt19937 random(1);
    const auto below = [&](size_t limit) { return random() % limit; };
    for (int i = 0; i < MUTATIONS; ++i) {
        std::string input = seeds[below(seeds.size())];
        const std::string& donor = seeds[below(seeds.size())];
        const size_t at = below(input.size()), length = below(8), from = below(donor.size());
        // Both counts are cut at the end of their string: at 8 in a ten-character input, a length
        // of 7 replaces two characters.
        input.replace(at, length, donor, from, below(16));
        EXPECT_NO_THROW(_target->Run(input)) << input;
    }
}

INSTANTIATE_TEST_SUITE_P(, FuzzTest, testing::ValuesIn(Target::NAMES),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace Fuzz
