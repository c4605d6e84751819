/*
 * Plays sounds through the effect player, a single audio source and the playlist, and checks what
 * can be heard after a stretch of simulated time. Most tests start a sound, run frames or seconds,
 * then compare the playing clips, their volumes or the playback state. A sound that is changed
 * later is reached by the Guid from PlaySound, and some checks use such a handle after its sound
 * is over. The trigger test at the end needs only the plain fixture.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Time/Time.h"
#include "Korrin/Audio/EnhancedAudioSource.h"
#include "Korrin/Audio/PlaylistController.h"
#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Audio/SoundEffectPlayer.h"
#include "Korrin/Audio/SoundTriggers.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Names = std::vector<std::string>;

/// With the game's own clips and effects.
class SoundPlayersTest : public KorrinTest {
public:
    SoundPlayersTest() : KorrinTest(true) {
        // The first variation has no clip, so only the looping second one can sound. The effect's
        // own volume of 0.5 scales the volume a caller asks for.
        AddContent("Hum",
                   "!SoundEffectDefinition {Volume: 0.5, AudioClipVariations: "
                   "[{}, {AudioClip: Sounds/Battle/BeamLoop, Loop: true}]}");
        AddContent("Anthem", "!SoundEffectDefinition {AudioClipVariations: [Sounds/Music/Menu]}");
        LoadGlobalData();
    }

    // The fade is linear, so the volume at a given moment of it can be worked out: half the time
    // is half the way.
    static PlaybackOptions Over(float seconds) { return {New<TransitionParameters>(seconds, Ease::Linear)}; }
    SoundEffectPlayer& AddPlayer() { return *Spawn("use: Audio/Players").GetComponent<SoundEffectPlayer>(); }
    PlaylistController& AddPlaylist(const std::string& fields) {
        return *Spawn("components: [!PlaylistController {" + fields + "}]").GetComponent<PlaylistController>();
    }
    // Sorts the names because it does not matter which source plays which clip. A clip playing on
    // two sources is listed twice, so a single name also shows that there is no second voice.
    static Names Sounding(const Component& player) {
        Names names;
        for (const AudioSource* source : player.Owner().GetComponentsInChildren<AudioSource>()) {
            if (source->IsPlaying()) names.push_back(source->Clip()->AssetName());
        }
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(SoundPlayersTest, OneShotsShareAPoolWithinTheirLimits) {
    SoundEffectPlayer& player = AddPlayer();
    // This call returns no handle, yet it leaves no warning: the list taken at the end holds only
    // the one for Kazoo. Two calls spell the name of Tap, but one Tap is sounding.
    EXPECT_FALSE(player.PlaySound("tAP"));
    player.PlaySound("Tap");
    player.PlaySound("Coin");
    EXPECT_THAT(Sounding(player), ElementsAre("Coin", "Tap"));
    RunSeconds(3);

    // Asks once per frame for 60 frames. The children are the pooled sources, so their number
    // shows that the pool stops at MaxVoices and that the sources used for Tap and Coin do not
    // come on top.
    for (int frame = 0; frame < 60; ++frame, RunFrames()) player.PlaySound("Explosion");
    EXPECT_EQ(player.Owner().ChildCount(), Assets::Load<SoundEffectDefinition>("Audio/Effects/Explosion")->MaxVoices());
    player.PlaySound("Kazoo");
    EXPECT_THAT(TakeWarnings(), ElementsAre("[SoundEffectPlayer] - Valid sound effect with name 'Kazoo' not found!"));
}

TEST_F(SoundPlayersTest, ASourceSeeksWithinItsClipAndStopsOnlyWhenAClipThatDoesNotLoopIsOver) {
    auto& source = *Spawn("components: [!EnhancedAudioSource {}]").GetComponent<EnhancedAudioSource>();
    source.Source().SetClip(Assets::Load<AudioClip>("Sounds/Battle/BeamLoop"));
    source.Source().SetLoop(true);
    const float length = source.Source().Clip()->Length();
    source.Play();
    // A time outside the clip is clamped: -1 becomes 0, and length + 5 becomes length.
    for (const auto& [seconds, expected] : {std::pair(-1.0f, 0.0f), {length + 5, length}, {length / 4, length / 4}}) {
        source.SeekTime(seconds);
        EXPECT_FLOAT_EQ(source.Source().GetTime(), expected) << seconds;
    }
    // Seek takes a fraction of the clip and is clamped as well, so 2 ends up at 1.
    source.Seek(2);
    EXPECT_NEAR(source.Progress(), 1, 1e-6);
    source.Seek(0.5f);
    EXPECT_NEAR(source.Progress(), 0.5, 1e-6);

    RunSeconds(3 * length);
    EXPECT_EQ(source.GetPlaybackState(), PlaybackState::Playing) << "a loop is never over by its time";
    // The pause comes before the loop is switched off, so the clip cannot run out in between.
    // Waiting two lengths shows that a paused source is not taken for a finished one. After Resume
    // at most one length is left, so length + 0.1 seconds reaches the end.
    source.Pause();
    source.Source().SetLoop(false);
    RunSeconds(2 * length);
    EXPECT_EQ(source.GetPlaybackState(), PlaybackState::Paused);
    source.Resume();
    RunSeconds(length + 0.1);
    EXPECT_EQ(source.GetPlaybackState(), PlaybackState::Stopped);
}

TEST_F(SoundPlayersTest, ALoopPausesAndResumesAtItsVolume) {
    // A variation without a clip is not one to play; the effect is, by its other one.
    const auto definition = Assets::Load<SoundEffectDefinition>("Hum");
    const std::vector<const IValid*> parts{&definition->AudioClipVariations()[0], &definition->AudioClipVariations()[1],
                                           definition.Get()};
    std::vector<bool> valid;
    for (const IValid* part : parts) valid.push_back(part->IsValid());
    EXPECT_THAT(valid, ElementsAre(false, true, true));

    SoundEffectPlayer& player = AddPlayer();
    const Guid hum = player.PlaySound("Hum", 0.8f).value();
    // 0.8 asked for * 0.5 of the effect = 0.4. ChangeSoundVolume sets the final volume instead:
    // 0.25 is read back as 0.25 and not as 0.125.
    EXPECT_FLOAT_EQ(player.GetSoundVolume(hum), 0.4f);
    player.ChangeSoundVolume(hum, 0.25f);
    player.PauseSound(hum, Over(0.5f));
    RunSeconds(3);
    player.PlaySound("Tap");
    EXPECT_THAT(Sounding(player), ElementsAre("Tap"));
    player.ResumeSound(hum, Over(0.5f));
    RunSeconds(3);
    EXPECT_EQ(player.GetSoundVolume(hum), 0.25f);

    // The resume comes 0.2 seconds into a fade of 0.5 seconds. The volume must return to the 0.25
    // from before the pause, not to the partly faded one, and the rest of the fade must not
    // silence the sound after all.
    player.PauseSound(hum, Over(0.5f));
    RunSeconds(0.2);
    player.ResumeSound(hum);
    RunSeconds(1);
    EXPECT_EQ(player.GetSoundVolume(hum), 0.25f);
    EXPECT_THAT(Sounding(player), ElementsAre("BeamLoop"));

    // Once the fade of 1 second is over, the old handle answers 0 and the new one 1 * 0.5 = 0.5.
    // Both play the same clip, so one BeamLoop in the list means that the old source is silent.
    const Guid next = player.CrossFade(hum, "Hum", 1, Over(1).TransitionParams).value();
    RunSeconds(1.1);
    EXPECT_EQ(player.GetSoundVolume(hum), 0);
    EXPECT_EQ(player.GetSoundVolume(next), 0.5f);
    EXPECT_THAT(Sounding(player), ElementsAre("BeamLoop"));
}

TEST_F(SoundPlayersTest, AFadedOneShotLetsGoOfItsHandleAndItsSource) {
    SoundEffectPlayer& player = AddPlayer();
    // The fade is longer than the clip: after 1 second Tap is over, and the child count of 1 shows
    // that Hum uses the same source. Neither the old handle nor the remaining 4 seconds of its
    // fade may touch Hum, hence the wait of 6 seconds.
    const Guid tap = player.PlaySound("Tap", 1, Over(5)).value();
    RunSeconds(1);
    const Guid hum = player.PlaySound("Hum").value();
    ASSERT_EQ(player.Owner().ChildCount(), 1);
    player.StopSound(tap);
    RunSeconds(6);
    EXPECT_EQ(player.GetSoundVolume(hum), 0.5f);

    const Guid anthem = player.PlaySound("Anthem", 1, Over(2)).value();
    RunSeconds(1);
    // Halfway through 2 seconds the volume is about 0.5. After 2.3 seconds the fade is done and
    // the handle is released, so a change of volume through it has no effect and it reads 0.
    EXPECT_NEAR(player.GetSoundVolume(anthem), 0.5, 0.03);
    RunSeconds(1.3);
    player.ChangeSoundVolume(anthem, 1);
    EXPECT_EQ(player.GetSoundVolume(anthem), 0);
}

TEST_F(SoundPlayersTest, TheMusicCrossFadesEvenWhileTheGameIsStopped) {
    auto& music = *AddPlayer().GetComponent<PlaylistController>();
    music.Play();
    RunSeconds(2);
    // At a time scale of 0 the game time stands still, so the fades that follow can only move on
    // unscaled time.
    Time::SetTimeScale(0);
    music.PlaySong("MUS_fight");
    RunSeconds(0.5);
    EXPECT_THAT(Sounding(music), ElementsAre("Battle", "Menu"));
    RunSeconds(1);
    music.PlayNext();
    EXPECT_THAT(Sounding(music), ElementsAre("Battle"));

    // Resume falls in the middle of the pause fade. The music must still play a second later,
    // which shows that the pending pause was dropped.
    music.Pause(Over(1));
    RunSeconds(0.5);
    music.Resume();
    RunSeconds(1);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    RunFrames(2);
    EXPECT_THAT(Sounding(music), ElementsAre());
}

TEST_F(SoundPlayersTest, AutoplayPassesOverHiddenSongsAndWaitsOutAPause) {
    for (const bool wrap : {false, true}) {
        PlaylistController& music = AddPlaylist(fmt::format(
            "Autoplay: true, WrapAround: {}, Playlist: [{{AudioClip: Sounds/Ui/Coin, RandomizeStartPoints: true}}, "
            "{{AudioClip: Sounds/Ui/Gem, HideFromAutoplay: true}}, {{AudioClip: Sounds/Ui/Star}}]",
            wrap));
        // Asks for the current item only while music plays; silence counts as the empty name.
        const auto song = [&] {
            return music.IsPlaying() ? music.CurrentPlaylistItem()->AudioClip()->AssetName() : "";
        };
        music.Play(PlaybackOptions{});
        music.Pause();
        // A paused song makes no sound, but autoplay must not take that for its end, so Coin is
        // still the song after the wait.
        RunSeconds(5);
        music.Resume();
        EXPECT_EQ(song(), "Coin");
        RunUntil([&] { return song() != "Coin"; });
        // Star follows Coin directly because Gem is hidden from autoplay.
        EXPECT_EQ(song(), "Star");
        RunUntil([&] { return song() != "Star"; });
        EXPECT_EQ(song(), wrap ? "Coin" : "");
    }
    // An empty list has no next song, wrapping or not, and no previous one to complain about.
    for (const char* wrap : {"WrapAround: true", "WrapAround: false"}) {
        PlaylistController& empty = AddPlaylist(wrap);
        empty.PlayPrevious();
        empty.PlayNext();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Attempted to play song at index -1 which is out of range")))
            << wrap;
    }

    // A start point is a plain number of seconds; a play from the beginning passes over it.
    for (const bool fromBeginning : {false, true}) {
        PlaylistController& jumps = AddPlaylist(
            "Playlist: [{AudioClip: Sounds/Music/Menu, RandomizeStartPoints: true, RandomStartPoints: [2.5]}]");
        // No frame runs between Play and the reading of the time, so the source still stands
        // exactly at its start point.
        jumps.Play(PlaybackOptions{.ForcePlayFromBeginning = fromBeginning});
        const auto sources = jumps.Owner().GetComponentsInChildren<AudioSource>();
        const auto playing = std::ranges::find_if(sources, &AudioSource::IsPlaying);
        ASSERT_NE(playing, sources.end());
        EXPECT_FLOAT_EQ((*playing)->GetTime(), fromBeginning ? 0.0f : 2.5f) << fromBeginning;
    }
}

// The middleware's triggers only check what they are asked for: an index outside the list names the object.
using SoundTriggersTest = KorrinTest;

TEST_F(SoundTriggersTest, AnAnimationsSoundIndexIsCheckedAndAPresetOverridesThePitchOnlyWhenGivenOne) {
    SceneObject& object = Spawn(R"(
name: Chest
components: [!AnimatorTriggerSounds {Sounds: [{GroupName: Lid, VariationName: Creak, Volume: 0.5}]}])");
    auto& sounds = *object.GetComponent<AnimatorTriggerSounds>();
    // One sound is listed, so 0 is the only valid index. Both -1 and 1, which equals the size, are
    // refused with an error.
    for (const int index : {-1, 0, 1}) sounds.PlaySound(index);
    EXPECT_THAT(TakeErrors(), ElementsAre("[AnimatorTriggerSounds] Index out of bounds (Chest)",
                                          "[AnimatorTriggerSounds] Index out of bounds (Chest)"));

    // Passing a pitch is what turns the override on; without one the pitch is 1 and the override
    // stays off, as it does in the default value.
    const AnimatorTriggerSounds::SoundPreset plain("Lid", "Creak", 0.5f), pitched("Lid", "Creak", 0.5f, 2);
    EXPECT_FALSE(plain.OverridePitch());
    EXPECT_EQ(plain.Pitch(), 1);
    EXPECT_TRUE(pitched.OverridePitch());
    EXPECT_EQ(pitched.Pitch(), 2);
    const AnimatorTriggerSounds::SoundPreset fresh = AnimatorTriggerSounds::GetDefaultValue();
    EXPECT_TRUE(fresh.GroupName().empty());
    EXPECT_EQ(fresh.Volume(), 1);
    EXPECT_FALSE(fresh.OverridePitch());
}

}  // namespace
}  // namespace Korrin
