#pragma once

#include <memory>
#include <string>

#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Graphic.h"
#include "Engine/Video/VideoDecoder.h"

namespace Engine {

/// Plays a video over its rectangle, stretched and silent: a VideoClip of the content by its key, or the file at an
/// http or https address. It shows nothing until its first picture is there, nor once stopped; disabling stops it.
class VideoPlayer : public Graphic {
    REFLECTED(VideoPlayer);

public:
    /// Its first picture is showing.
    Signal<> StartedSignal;

    const std::string& Url() const { return _url; }
    /// Stops what was playing.
    void SetUrl(std::string url);
    /// From the start. A video that cannot be had or read is reported as a warning, and shows nothing.
    void Play();
    void Stop();
    /// From Play until Stop, or until a video that does not loop has shown its last picture.
    bool IsPlaying() const { return _playing; }
    /// The picture on show; empty before the first and after Stop.
    const Bitmap& Picture() const { return _picture; }

protected:
    void OnDisable() override { Stop(); }
    void PopulateMesh(UIMesh& mesh) override;

private:
    void OnFrameUpdate() override;
    Task<> Open(std::string url, int attempt);
    void Start(std::string bytes);
    void ShowDuePictures();
    /// The next picture, going back to the first at the end when it loops.
    void Advance();
    void Fail(const std::string& why);

    bool _Looping = true;

    std::string _url;
    int _attempt = 0;  ///< Counts Play and Stop, so that a download that comes late is let go.
    bool _playing = false;
    std::unique_ptr<VideoDecoder> _decoder;
    std::optional<VideoDecoder::Frame> _next;
    double _clock = 0;        ///< Seconds since the start of this pass through the video.
    double _lastSeconds = 0;  ///< When the picture on show is due.
    double _step = 0;         ///< Between the last two pictures.
    Bitmap _picture;
    bool _pictureSent = true;
    Ref<Texture> _texture;
};

}  // namespace Engine
