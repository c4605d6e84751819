#pragma once

#include <memory>

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/Wave.h"

namespace Engine {

struct AudioBuffer;

/// A sound, ready to play. Every `.sound` recipe in the content is one.
class AudioClip : public Asset {
    REFLECTED(AudioClip);

public:
    explicit AudioClip(Wave wave) : _wave(std::move(wave)) {}

    /// In seconds.
    float Length() const { return _wave.Seconds(); }

private:
    friend class AudioVoice;

    Wave _wave;
    std::shared_ptr<AudioBuffer> _buffer;  ///< The output's copy, made when it is first heard.
};

}  // namespace Engine
