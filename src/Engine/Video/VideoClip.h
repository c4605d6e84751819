#pragma once

#include <string>

#include "Engine/Assets/Asset.h"

namespace Engine {

/// A video of the content: every `.webm` file is one. Its sound, if it has any, is not played.
class VideoClip : public Asset {
    REFLECTED(VideoClip);

public:
    /// The largest side, in pixels, of a video that is played.
    static constexpr int MAX_SIDE = 2048;

    VideoClip() = default;
    explicit VideoClip(std::string bytes) : _bytes(std::move(bytes)) {}

    /// The file as it is, for a VideoDecoder.
    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

}  // namespace Engine
