#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Scene/Layers.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Prelude.h"

namespace Engine {
class RawImage;
}

namespace Korrin::inline CameraUtils {
class CameraCutout;
}  // namespace Korrin::inline CameraUtils

namespace Korrin {

/// The way in which the content moves.
enum class SwipeDirection { Left, Right, Down, Up };
enum class SwipeMode { Arriving, Leaving };

/// Moves one of the two screens of a swipe.
class ISwipeTransitionController : public virtual Object {
public:
    virtual SwipeDirection Direction() const = 0;
    virtual void SetDirection(SwipeDirection direction) = 0;
    virtual SwipeMode Mode() const = 0;
    virtual void SetMode(SwipeMode mode) = 0;
    virtual void PrepareAnimation() = 0;
    virtual void Animate(float progress) = 0;
    /// Does nothing unless it was prepared.
    virtual void CleanUpAfterAnimation() = 0;
};

/// Moves a picture of the screen as it was when it was prepared.
class ImageSwipeTransitionController final : public ISwipeTransitionController {
    REFLECTED(ImageSwipeTransitionController);

public:
    SwipeDirection Direction() const override { return _direction; }
    void SetDirection(SwipeDirection direction) override { _direction = direction; }
    SwipeMode Mode() const override { return _mode; }
    void SetMode(SwipeMode mode) override { _mode = mode; }
    void PrepareAnimation() override;
    void Animate(float progress) override;
    void CleanUpAfterAnimation() override;

private:
    Color _Color = Color::WHITE;
    int DownSample = 0;
    LayerMask ScreenshotIgnoresLayers;

    SwipeDirection _direction = SwipeDirection::Left;
    SwipeMode _mode = SwipeMode::Arriving;
    Weak<RawImage> _image;
};

/// On the object of a screen's controller: moves the live screen by cropping its camera.
class CameraSwipeTransitionController final : public Component, public ISwipeTransitionController {
    REFLECTED(CameraSwipeTransitionController);

public:
    SwipeDirection Direction() const override { return _direction; }
    void SetDirection(SwipeDirection direction) override { _direction = direction; }
    SwipeMode Mode() const override { return _mode; }
    void SetMode(SwipeMode mode) override { _mode = mode; }
    void PrepareAnimation() override;
    void Animate(float progress) override;
    void CleanUpAfterAnimation() override;

private:
    Weak<CameraCutout> _cameraCutout;
    Weak<Canvas> RootCanvas;  ///< One that the camera draws.

    SwipeDirection _direction = SwipeDirection::Left;
    SwipeMode _mode = SwipeMode::Arriving;
    std::optional<CanvasMode> _prevRenderMode;
    bool _prevBlocksRaycasts = true;
};

}  // namespace Korrin
