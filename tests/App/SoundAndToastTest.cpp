/*
 * Checks sound by the peak of the recorded samples, and toasts by the texts visible on the
 * canvases.
 */
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Device/Device.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

struct SoundAndToastTest : EngineTest {
    SoundAndToastTest() : EngineTest(true) {}
};

TEST_F(SoundAndToastTest, ARecipeIsHeardUnderItsKeyAtThePlayersVolume) {
    ASSERT_TRUE(AudioOutput::OpenRecorder());
    const auto play = [this] {
        Spawn("components: [!AudioSource {Clip: Sounds/Ui/Tap, MixerGroup: Audio/Mixer/Ui, PlayOnEnable: true}]");
        return std::ranges::max(AudioOutput::Record(1).samples);
    };
    EXPECT_GT(play(), 3000);
    // The source plays through the Ui group while the volume is set on Main, so the near-silent
    // second peak shows that the setting reaches it.
    Assets::Load<AudioMixer>("Audio/Mixer/Main")->SetFloat("EffectsVolume", AudioMixer::SILENT_DECIBELS);
    EXPECT_LT(play(), 10);
}

TEST_F(SoundAndToastTest, AToastReplacesTheLastAndLeavesEvenWhileTimeIsStopped) {
    // A toast that counted scaled time would never leave at this scale.
    Time::SetTimeScale(0);
    Device::ShowToast("First");
    RunSeconds(1);
    Device::ShowToast("Second", true);
    // The second toast must still be up 3 seconds after it was shown, and gone after 4.
    RunSeconds(3);
    ASSERT_EQ(Canvases::VisibleTexts().size(), 1u);
    EXPECT_EQ(Canvases::VisibleTexts()[0]->GetText(), "Second");
    RunSeconds(1);
    EXPECT_TRUE(Canvases::VisibleTexts().empty());
}

}  // namespace
}  // namespace Engine
