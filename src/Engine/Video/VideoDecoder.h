#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Rendering/Bitmap.h"

namespace Engine {

/// Reads the pictures of a video held in memory, one after another; its sound is not read. It opens nothing by
/// itself: whoever has the bytes, from a file or a download, hands them over.
class VideoDecoder {
public:
    /// One picture.
    struct Frame {
        double Seconds = 0;  ///< When it is shown, from the start of the video.
        Bitmap Pixels;
    };

    /// Throws an Exception when the bytes hold no video that can be decoded, or one larger than maxSide on a side.
    VideoDecoder(std::string bytes, int maxSide);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    Vector2Int Size() const;
    /// The next picture, or none at the end. Throws an Exception when the video is damaged there.
    std::optional<Frame> Next();
    /// Back to the first picture.
    void Rewind();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
