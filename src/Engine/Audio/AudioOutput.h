#pragma once

#include <memory>

#include "Engine/Audio/Wave.h"

namespace Engine {

class AudioClip;
struct AudioBuffer;
struct AudioLevel;

/// Where sound goes. An interactive application opens the speakers by itself; without an output, the game plays on
/// in silence. An output stays open until the engine stops.
namespace AudioOutput {

bool OpenSpeakers();
/// An output that moves only through `Record`, for tests.
bool OpenRecorder();
bool IsOpen();

/// The recorder's next stretch of stereo sound.
Wave Record(float seconds);

}  // namespace AudioOutput

/// One clip sounding on the output, until it ends or this is destroyed. Game code uses `AudioSource`.
class AudioVoice {
public:
    /// Silent until its first update. Null without an output, and when all voices are in use.
    static std::unique_ptr<AudioVoice> Create(AudioClip& clip, float startSeconds);
    /// Keeps a voice until it has ended: the output runs a little behind the game.
    static void RingOut(std::unique_ptr<AudioVoice> voice);

    AudioVoice(const AudioVoice&) = delete;
    ~AudioVoice();

    void Update(const AudioLevel& level, float pitch, bool loop, bool moving);

private:
    AudioVoice(std::shared_ptr<AudioBuffer> buffer, unsigned source) : _buffer(std::move(buffer)), _source(source) {}
    bool HasEnded() const;

    std::shared_ptr<AudioBuffer> _buffer;
    unsigned _source;
    bool _moving = false;
};

}  // namespace Engine
