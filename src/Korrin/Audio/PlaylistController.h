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

    /// Empty: it goes by the name of its clip.
    const std::string& Name() const { return _Name; }
    const Ref<Engine::AudioClip>& AudioClip() const { return _AudioClip; }
    float Volume() const { return _Volume; }
    const Ref<AudioMixerGroup>& MixerGroup() const { return _MixerGroup; }
    bool LoopUntilSkipped() const { return _LoopUntilSkipped; }
    bool HideFromAutoplay() const { return _HideFromAutoplay; }
    bool RandomizeStartPoints() const { return _RandomizeStartPoints; }
    const std::vector<AudioTimeValue>& RandomStartPoints() const { return _RandomStartPoints; }

private:
    std::string _Name;
    Ref<Engine::AudioClip> _AudioClip;
    float _Volume = 1;  ///< 0..1
    Ref<AudioMixerGroup> _MixerGroup;
    bool _LoopUntilSkipped = false;
    bool _HideFromAutoplay = false;
    bool _RandomizeStartPoints = false;
    std::vector<AudioTimeValue> _RandomStartPoints;
};

/// Plays the music, cross-fading from song to song. A play without options takes the start transition; a stop, pause or
/// resume without them takes no time.
class PlaylistController final : public Component, public IPlaybackControls {
    REFLECTED(PlaylistController);

public:
    Korrin::PlaybackState GetPlaybackState() const override;
    bool IsInitialized() const override { return static_cast<bool>(_frontSource); }
    bool IsPlaying() const { return GetPlaybackState() == Korrin::PlaybackState::Playing; }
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
    Task<> AutoplayRoutine(CancellationToken token);

    std::vector<PlaylistItem> _Playlist;
    bool _StartOnAwake = false;
    Ref<ITransitionParameters> _StartTransitionParams;
    bool _Autoplay = false;
    bool _WrapAround = false;
    bool _UnscaledFades = false;  ///< Or else two songs sound together for as long as the game is stopped mid-fade.

    int _currentClipIndex = 0;
    Weak<EnhancedAudioSource> _frontSource;  ///< Holds the current song.
    Weak<EnhancedAudioSource> _backSource;
    CancellationSource _autoplayCancellationSource;
    PlaybackOptions _autoPlayPlaybackOptionsCache;  ///< Those of the play that the running autoplay wait follows.
};

}  // namespace Korrin
