#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Math/Math.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Time.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

/// One second of a stereo tone at half of full scale, silent before `from`.
Wave Tone(double hertz, double from = 0) {
    Wave wave{44100, 2};
    for (int frame = 0; frame < wave.sampleRate; ++frame) {
        const double time = static_cast<double>(frame) / wave.sampleRate;
        const double value = time < from ? 0 : 0.5 * INT16_MAX * std::sin(2 * std::numbers::pi * hertz * time);
        wave.samples.insert(wave.samples.end(), 2, Math::TruncateTo<int16_t>(value));
    }
    return wave;
}

float Peak(const Wave& wave) {
    return static_cast<float>(std::ranges::max(wave.samples)) / INT16_MAX;
}

class AudioTest : public EngineTest {
protected:
    AudioSource& SourceOf(Ref<AudioClip> clip) {
        AudioSource& source = *Spawn("components: [!AudioSource {}]").GetComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    AudioSource& SourceOf(Wave wave) { return SourceOf(New<AudioClip>(std::move(wave))); }

    /// The level at the output, once it has settled.
    float Heard() {
        RunFrames();
        AudioOutput::Record(0.03f);
        return Peak(AudioOutput::Record(0.02f));
    }

    void AddMixer() {
        AddContent("Mix", R"(assets:
  Main: !AudioMixer {Parameters: {Master: 0}}
  All: !AudioMixerGroup {Mixer: Mix/Main, VolumeParameter: Master}
  Music: !AudioMixerGroup {Mixer: Mix/Main, Parent: Mix/All, Volume: -6.02}
  Usual: !AudioMixerSnapshot {Mixer: Mix/Main}
  Quiet: !AudioMixerSnapshot {Mixer: Mix/Main, Groups: [{Group: Mix/All, Volume: -40}]}
  Muffled: !AudioMixerSnapshot {Mixer: Mix/Main, Groups: [{Group: Mix/Music, Treble: -30}]})");
    }
};

TEST_F(AudioTest, WithoutAnOutputASourceKeepsUnscaledTimeAtItsPitch) {
    AudioSource& source = SourceOf(Tone(440));
    Time::SetTimeScale(0);
    source.SetPitch(2);
    source.Play();
    RunSeconds(0.25);
    EXPECT_NEAR(source.GetTime(), 0.5, 0.04);

    source.Pause();
    RunSeconds(2);
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    RunSeconds(0.2);
    EXPECT_TRUE(source.IsPlaying());
    RunSeconds(0.1);
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    RunSeconds(1.1);
    EXPECT_NEAR(source.GetTime(), 0.2, 0.04);
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, TheOutputFollowsVolumeSeekPauseAndStop) {
    ASSERT_TRUE(AudioOutput::OpenRecorder());
    AudioSource& source = SourceOf(Tone(440, 0.4));
    source.Play();
    EXPECT_NEAR(Heard(), 0, 0.001);
    source.SetTime(0.4f);
    EXPECT_NEAR(Heard(), 0.5, 0.01);
    source.SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Heard(), 0.125, 0.01);
    source.Pause();
    EXPECT_NEAR(Heard(), 0, 0.001);
    source.UnPause();
    EXPECT_NEAR(Heard(), 0.125, 0.01);
    source.Stop();
    EXPECT_NEAR(Heard(), 0, 0.001);
}

TEST_F(AudioTest, TheListenersPauseHoldsOnlyThoseWhoHeedItAndTheBackgroundHoldsAll) {
    ASSERT_TRUE(AudioOutput::OpenRecorder());
    AudioSource& heeding = SourceOf(Tone(440));
    AudioSource& ignoring = SourceOf(Tone(440));
    ignoring.SetIgnoreListenerPause(true);
    ignoring.SetVolume(0.2f);
    AudioListener::SetPaused(true);
    heeding.Play();
    ignoring.Play();
    RunFrames(5);

    EXPECT_NEAR(Heard(), 0.1, 0.01);
    EXPECT_TRUE(heeding.IsPlaying());
    EXPECT_EQ(heeding.GetTime(), 0);
    App().SetPaused(true);
    EXPECT_NEAR(Heard(), 0, 0.001);
    App().SetPaused(false);
    EXPECT_NEAR(Heard(), 0.1, 0.01);
}

TEST_F(AudioTest, ALongFrameDoesNotCutASoundShort) {
    ASSERT_TRUE(AudioOutput::OpenRecorder());
    AudioSource& source = SourceOf(Tone(440));
    source.Play();
    RunSeconds(1.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(Heard(), 0.5, 0.01);
}

TEST_F(AudioTest, AClipReadBeforeThereIsAnOutputIsHeardFromItsFileEveryTime) {
    Files::Write(SaveDirectory() / "tone.wav", Tone(440).Encode());
    Files::Write(SaveDirectory() / "bad.wav", "RIFF");
    EXPECT_FALSE(AudioClip::TryRead(SaveDirectory() / "bad.wav"));
    EXPECT_FALSE(AudioClip::TryRead(SaveDirectory() / "missing.wav"));
    const Ref<AudioClip> clip = AudioClip::TryRead(SaveDirectory() / "tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Length(), 1);

    ASSERT_TRUE(AudioOutput::OpenRecorder());
    AudioSource& source = SourceOf(clip);
    source.Play();
    EXPECT_NEAR(Heard(), 0.5, 0.01);
    source.Stop();
    EXPECT_NEAR(Heard(), 0, 0.001);
    source.Play();
    EXPECT_NEAR(Heard(), 0.5, 0.01);
}

TEST_F(AudioTest, GroupsParametersAndSnapshotsShapeTheOutput) {
    ASSERT_TRUE(AudioOutput::OpenRecorder());
    AddMixer();
    const auto mixer = Assets::Load<AudioMixer>("Mix/Main");
    AudioSource& source = SourceOf(Tone(9000));
    source.SetMixerGroup(Assets::Load<AudioMixerGroup>("Mix/Music"));
    source.Play();
    EXPECT_NEAR(Heard(), 0.25, 0.01);

    EXPECT_FALSE(mixer->SetFloat("Mastr", 0));
    EXPECT_TRUE(mixer->SetFloat("Master", AudioMixer::ToDecibels(0.4f)));
    EXPECT_NEAR(Heard(), 0.1, 0.01);
    Assets::Load<AudioMixerSnapshot>("Mix/Muffled")->TransitionTo(0);
    EXPECT_LT(Heard(), 0.03);
    mixer->SetFloat("Master", AudioMixer::ToDecibels(0));
    EXPECT_EQ(source.MixerGroup()->Level().Gain, 0);
}

TEST_F(AudioTest, AnInterruptedTransitionTurnsBackFromWhereItWas) {
    AddMixer();
    const auto decibels = [] { return AudioMixer::ToDecibels(Assets::Load<AudioMixerGroup>("Mix/All")->Level().Gain); };
    Time::SetTimeScale(0);
    Assets::Load<AudioMixerSnapshot>("Mix/Quiet")->TransitionTo(1);
    RunSeconds(0.5);
    EXPECT_NEAR(decibels(), -20, 1);
    Assets::Load<AudioMixerSnapshot>("Mix/Usual")->TransitionTo(1);
    RunSeconds(0.5);
    EXPECT_NEAR(decibels(), -10, 1);
    RunSeconds(1);
    EXPECT_EQ(decibels(), 0);
}

TEST_F(AudioTest, AMiswiredGroupIsReportedAndStillPlays) {
    AddMixer();
    AddContent("Loop", "!AudioMixerGroup {Mixer: Mix/Main, Parent: Loop, VolumeParameter: Mastr}");
    EXPECT_EQ(Assets::Load<AudioMixerGroup>("Loop")->Level().Gain, 1);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("no parameter 'Mastr'"), testing::HasSubstr("cycle")));
}

// OpenAL reads its settings once, so this needs a process of its own.
TEST_F(AudioTest, ASoundReachesTheSpeakersDriver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto playIntoAFile = [this] {
        const auto file = SaveDirectory() / "speakers.wav";
        Files::Write(SaveDirectory() / "alsoft.conf", "sample-type=int16\n[wave]\nfile=" + file.string());
        setenv("ALSOFT_CONF", (SaveDirectory() / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        if (!AudioOutput::OpenSpeakers()) std::_Exit(2);

        const auto size = [&] { return std::filesystem::file_size(file); };
        SourceOf(Tone(440)).Play();
        for (const auto enough = size() + 50'000; size() < enough;)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Restart();
        const bool heard = std::abs(Peak(Wave::Decode(*Files::Read(file)).value()) - 0.5) < 0.02;
        Files::Delete(SaveDirectory());
        std::_Exit(heard ? 0 : 1);
    };
    EXPECT_EXIT(playIntoAFile(), testing::ExitedWithCode(0), "");
}

TEST(Wave, RoundTripsAndRefusesDamagedFiles) {
    const std::string file = Wave{8000, 1, {1, -2, 300}}.Encode();
    const auto wave = Wave::Decode(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->sampleRate, 8000);
    EXPECT_THAT(wave->samples, testing::ElementsAre(1, -2, 300));
    const auto format = Wave::DecodeFormat(file);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->sampleRate, 8000);
    EXPECT_EQ(format->samples, 3);
    EXPECT_EQ(format->Seconds(), wave->Seconds());

    for (size_t length = 0; length < file.size(); ++length) {
        EXPECT_FALSE(Wave::Decode(file.substr(0, length))) << length;
        EXPECT_FALSE(Wave::DecodeFormat(file.substr(0, length))) << length;
    }
    // From a file's first bytes and its length, as a clip reads a sound that nothing will play.
    const std::string music = Wave{8000, 2, std::vector<int16_t>(10'000)}.Encode();
    const auto start = Wave::DecodeFormat(music.substr(0, 44), music.size());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->samples, 10'000);
    EXPECT_EQ(start->channels, 2);
    EXPECT_FALSE(Wave::DecodeFormat(music.substr(0, 44), music.size() - 1)) << "the samples run past the end";
    EXPECT_FALSE(Wave::DecodeFormat(music.substr(0, 40), music.size())) << "the bytes end before the samples begin";

    EXPECT_FALSE(Wave::Decode(Wave{8000, 0}.Encode()));
    EXPECT_FALSE(Wave::Decode(Wave{0, 1}.Encode()));
}

}  // namespace
}  // namespace Engine
