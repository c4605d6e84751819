/*
 * Has the auto player play one run of a crowded level while a coroutine takes the recorded output
 * each frame and keeps its loudest sample. That peak must end between 0.1 and 0.9 of full scale.
 */
#include "App/Playtest/AutoPlayer.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/Wave.h"
#include "Entities/Level/BattleTest.h"

namespace Entities {
namespace {

using MixTest = BattleTest;

Task<> Listen(std::shared_ptr<double> peak) {
    while (true) {
        // The sample is widened to int before abs, so -32768 gives 1.0 instead of overflowing;
        // 16384 gives 0.5.
        for (const int16_t sample : AudioOutput::Record(App::GameDriver::FRAME).samples)
            *peak = std::max(*peak, std::abs(sample) / 32768.0);
        co_await NextFrame();
    }
}

TEST_F(MixTest, ABattleBusierThanAnyStageIsHeardAndDoesNotClip) {
    OpenLevel(R"([{Duration: 20, Enemies: [{EnemyType: Roles/Walker, Count: 12, Range: [0, 18]}]},
                  {Duration: 40, Enemies: [{EnemyType: Roles/Walker, Count: 120, Range: [0, 40]}]}])");
    ASSERT_TRUE(AudioOutput::OpenRecorder());
    const auto peak = std::make_shared<double>();
    Listen(peak);
    App::AutoPlayer::PlayRuns(Play(), 1);

    RecordProperty("peak", fmt::format("{:.2f}", *peak));
    EXPECT_GT(*peak, 0.1);
    EXPECT_LT(*peak, 0.9) << "louder than this, the output's limiter would be hiding the clipping";
}

}  // namespace
}  // namespace Entities
