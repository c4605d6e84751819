#pragma once

#include "Korrin/Audio/PlaybackOptions.h"

namespace Korrin {

/// `Pausing` is the fade towards a pause or a stop.
enum class PlaybackState { Stopped, Paused, Pausing, Playing };

/// Something that plays and stops.
class ISimplePlaybackControls : public virtual Object {
public:
    using Options = std::optional<PlaybackOptions>;

    virtual Korrin::PlaybackState GetPlaybackState() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Play(const Options& options = {}) = 0;
    virtual void Stop(const Options& options = {}) = 0;
};

/// The controls of a list of songs.
class IPlaybackControls : public ISimplePlaybackControls {
public:
    virtual void Pause(const Options& options = {}) = 0;
    virtual void Resume(const Options& options = {}) = 0;
    virtual void PlayPrevious(const Options& options = {}) = 0;
    virtual void PlayNext(const Options& options = {}) = 0;
};

}  // namespace Korrin
