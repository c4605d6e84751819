#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Korrin/Audio/IPlaybackControls.h"

namespace Engine {
class Tween;
}

namespace Korrin {

/// An audio source that fades, and knows when its clip is over.
class EnhancedAudioSource final : public Component {
    REFLECTED(EnhancedAudioSource);

public:
    /// A change of volume.
    struct Fade {
        float Volume = 0;
        float Duration = 0;
        Ease Curve = Ease::Unset;
        bool Unscaled = false;
    };

    /// Its own; added to the object on first use.
    AudioSource& Source();
    Korrin::PlaybackState GetPlaybackState() const { return _playbackState; }
    void SetPlaybackState(Korrin::PlaybackState state) { _playbackState = state; }

    void Play();
    void Stop();
    void Pause();
    void Resume();
    void SetPausingState() { _playbackState = Korrin::PlaybackState::Pausing; }

    /// 0..1 through the clip.
    float Progress();
    void Seek(float progress);
    void SeekTime(float seconds);
    /// Ends that many seconds before the clip does, or when it is stopped. A pause or a loop keeps it waiting.
    Task<> WaitForEndOfClip(float endOffset, CancellationToken cancellation);

    /// Cuts off the fade under way and starts another. `then` runs when that ends or is cut off.
    void StartFade(const Fade& fade, Action<> then = {});
    void CutOffFade();
    /// Ends the fade under way without what was to follow it.
    void DropFade();

private:
    bool IsClipOver(float endOffset) const;
    float ClipLength();
    Task<> WatchClip(CancellationToken token);

    Weak<AudioSource> _source;
    Korrin::PlaybackState _playbackState = Korrin::PlaybackState::Stopped;
    CancellationSource _cancellationTokenSource;  ///< The end-of-clip watch of the latest play.
    Weak<Tween> _fade;
    Action<> _afterFade;
};

}  // namespace Korrin
