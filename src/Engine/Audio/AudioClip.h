#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/Wave.h"

namespace Engine {

struct AudioBuffer;

/// A sound, ready to play. Every `.sound` recipe in the content is one.
class AudioClip : public Asset {
    REFLECTED(AudioClip);

public:
    explicit AudioClip(Wave wave);
    /// A clip of a WAVE file; null for a file that is missing or not a sound that we play. Without an output to hear
    /// it, only its format is taken: the samples are read from the file if it is heard after an output opens.
    static Ref<AudioClip> TryRead(const std::filesystem::path& file);

    /// In seconds.
    float Length() const { return _length; }

private:
    friend class AudioVoice;

    /// The samples, for the output to copy, after which they are let go. Nothing if the file has gone bad meanwhile.
    std::optional<Wave> TakeWave();

    Wave _wave;
    std::filesystem::path _file;  ///< Where the samples are read again from, if they were let go. Empty if in no file.
    float _length = 0;
    std::shared_ptr<AudioBuffer> _buffer;  ///< The output's copy, made when it is first heard.
};

}  // namespace Engine
