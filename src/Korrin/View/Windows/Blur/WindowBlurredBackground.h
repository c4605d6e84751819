#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/View/Windows/Blur/CachedRenderTextures.h"

namespace Engine {
class RawImage;
}

namespace Korrin {

/// Shows a blurred picture of what lies behind its window, in the raw image of its object.
class AWindowBlurredBackground : public Component {
    REFLECTED(AWindowBlurredBackground);

public:
    /// When the window is about to open.
    virtual void CreateBackground() = 0;
    /// When it has closed.
    virtual void ReleaseBackground() = 0;

protected:
    RawImage& GetImage() const;
    /// Empties the raw image, and gives back the picture that it showed.
    void ReleaseShownTexture();
};

/// Captures and blurs the screen there and then.
class WindowBlurredBackground final : public AWindowBlurredBackground {
    REFLECTED(WindowBlurredBackground);

public:
    const Ref<Material>& BlurMaterial() const { return _BlurMaterial; }
    void SetBlurMaterial(Ref<Material> material) { _BlurMaterial = std::move(material); }
    LayerMask GetLayerMask() const { return _LayerMask; }
    void SetLayerMask(LayerMask layers) { _LayerMask = layers; }
    void CreateBackground() override;
    void ReleaseBackground() override { ReleaseShownTexture(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrameUpdate() override;
    void RemoveTint();
    void RestoreTint();
    /// Authored values past their ranges (downsample 0 to 4, iterations 0 to 8, interpolation 0 to 1) are held to them.
    BlurSettings Settings() const {
        return {std::clamp(_Downsample, 0, 4),
                std::clamp(_Iterations, 0, 8),
                _KernelSize,
                std::clamp(_Interpolation, 0.0f, 1.0f),
                _GammaCorrection,
                _LayerMask};
    }

    Ref<Material> _BlurMaterial;
    int _Downsample = 2;
    int _Iterations = 2;
    BlurKernelSize _KernelSize = BlurKernelSize::Medium;
    float _Interpolation = 1;
    bool _GammaCorrection = false;
    LayerMask _LayerMask = LayerMask::Everything();
    bool _UpdateEachFrame = false;
    bool _RunInEditor = false;  ///< For authoring tools; the game does not read it.
    bool _CreateOnEnable = false;
    Color _previousTint;
};

}  // namespace Korrin
