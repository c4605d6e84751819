#pragma once

#include "Engine/UI/Image.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace CustomUI {

/// Shows a part of its sprite, or with a minimum above its maximum a mirror image.
class ImageWithOverriddenUvs final : public Image {
    REFLECTED(ImageWithOverriddenUvs);

public:
    float TransformU(float u) const { return MinU + u * (MaxU - MinU); }
    float TransformV(float v) const { return MinV + v * (MaxV - MinV); }

    // 0..1 across the sprite. Call SetVerticesDirty after a change.
    float MinU = 0;
    float MaxU = 1;
    float MinV = 0;
    float MaxV = 1;

private:
    void PopulateMesh(UIMesh& mesh) override;
};

}  // namespace CustomUI
}  // namespace Korrin
