#pragma once

#include "Korrin/Audio/IPlaybackControls.h"

namespace Engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace Engine

namespace Korrin {

class EnhancedAudioSource;

/// A moment of a clip, in seconds. Content may give just the number.
struct AudioTimeValue {
    REFLECTED_STRUCT(AudioTimeValue);

    float Time() const { return _Time; }
    void SetTime(float time) { _Time = time; }

private:
    float _Time = 0;
};

/// A song.
struct PlaylistItem {
    REFLECTED_STRUCT(PlaylistItem);

    std::string Name;  ///< Empty: it goes by the name of its clip.
    Ref<Engine::AudioClip> AudioClip;
    float Volume = 1;
    Ref<AudioMixerGroup> MixerGroup;
    bool LoopUntilSkipped = false;
    bool HideFromAutoplay = false;
    bool RandomizeStartPoints = false;
    std::vector<AudioTimeValue> RandomStartPoints;
};

/// Plays the music, cross-fading from song to song. A play without options takes the start transition; a stop, pause or
/// resume without them takes no time.
class PlaylistController final : public Component, public IPlaybackControls {
    REFLECTED(PlaylistController);

public:
    PlaybackState GetPlaybackState() const override;
    bool IsInitialized() const override { return static_cast<bool>(_frontSource); }
    bool IsPlaying() const { return GetPlaybackState() == PlaybackState::Playing; }
    /// Null unless it is playing.
    const PlaylistItem* CurrentPlaylistItem() const;

    /// From the first song.
    void Play(const Options& options = {}) override;
    /// The name's case does not matter.
    void PlaySong(std::string_view songName, const Options& options = {});
    void PlayNext(const Options& options = {}) override;
    void PlayPrevious(const Options& options = {}) override;
    void Stop(const Options& options = {}) override;
    void Pause(const Options& options = {}) override;
    void Resume(const Options& options = {}) override;

private:
    void OnWake() override;

    int SongCount() const { return static_cast<int>(_Playlist.size()); }
    bool CheckInitialized(std::string_view refusal) const;
    bool CheckIndex(int index) const;
    void Step(int direction, const Options& options);
    void PlayPlaylistItem(int index, const Options& options);
    void CrossFadeTo(const PlaylistItem& item, const ITransitionParameters& transition);
    void FadeOutFront(const Options& options, void (EnhancedAudioSource::*then)());
    Task<> AutoplayRoutine(PlaybackOptions options, CancellationToken token);

    std::vector<PlaylistItem> _Playlist;
    bool _StartOnAwake = false;
    Ref<ITransitionParameters> _StartTransitionParams;
    bool _Autoplay = false;
    bool _WrapAround = false;
    bool _UnscaledFades = false;  ///< Or else two songs sound together for as long as the game is stopped mid-fade.

    int _currentClipIndex = 0;
    Weak<EnhancedAudioSource> _frontSource;  ///< Holds the current song.
    Weak<EnhancedAudioSource> _backSource;
    CancellationSource _autoplay;
};

}  // namespace Korrin
