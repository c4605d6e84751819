#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace Engine

// Its path ends at Render: an inline Render::View would share Korrin::View's word, and a later reopening of
// Korrin::View would find both.
namespace Korrin::inline Render {

/// While it is shown, a raw image shows what a camera sees of some content.
class LiveOffscreenRenderer final : public AViewBehaviour {
    REFLECTED(LiveOffscreenRenderer);

public:
    const Weak<RawImage>& OutputImage() const { return _OutputImage; }
    void SetOutputImage(RawImage* image);

    /// Does nothing while the image is smaller than a pixel.
    void Initialize();
    void Terminate();
    void Reset();

private:
    void OnShow() override {
        AViewBehaviour::OnShow();
        Initialize();
    }
    void OnHide() override {
        Terminate();
        AViewBehaviour::OnHide();
    }
    void OnDisable() override;

    Weak<RawImage> _OutputImage;
    Weak<Camera> _RenderCamera;
    Weak<SceneObject> _ContentRoot;
    Ref<RenderTexture> _renderTexture;  ///< The one it made; let go of when it stops.
};

}  // namespace Korrin::inline Render
