#pragma once

#include "Engine/UI/Graphic.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace CanvasMeshRendering {

class ACanvasMeshProvider;

/// Draws models flat into its rectangle, without a camera, and follows them as they move. One unit of a model spans
/// half the smaller side, from the pivot.
class CanvasMeshRenderer final : public Graphic {
    REFLECTED(CanvasMeshRenderer);

public:
    /// The texture that the material shades by, which the first provider's material hands on.
    static inline const std::string ShaderPropIDMatCap = "_MatCap";

    const Weak<SceneObject>& RootTransform() const { return _RootTransform; }
    /// Replaces the providers with one for each mesh renderer on and below the root.
    void SetRootTransform(SceneObject* root);

    std::vector<Weak<ACanvasMeshProvider>> MeshProviders;  ///< Drawn in this order.
    Vector3 EulerRotation;
    float ExplicitScale = 1;

private:
    void OnWake() override;
    void OnLateUpdate() override { SetVerticesDirty(); }
    void PopulateMesh(UIMesh& mesh) override;
    /// One unit of model space spans half the smaller side of the rectangle, turned by EulerRotation.
    void UpdateSharedMatrix();
    void AdoptMatCap(const ACanvasMeshProvider& provider);

    Weak<SceneObject> _RootTransform;  ///< The providers stand in its space; without one, all at the pivot.
    Matrix4 _sharedMatrix{1};
};

}  // namespace CanvasMeshRendering
}  // namespace Korrin
