#pragma once

#include "Engine/UI/Graphic.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace CustomUI {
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

    /// One unit of model space spans half the smaller side of the rectangle, turned by eulerRotation.
    void UpdateSharedMatrix();

    /// Degrees.
    const Vector3& eulerRotation() const { return _EulerRotation; }
    void SetEulerRotation(const Vector3& degrees);
    float explicitScale() const { return _ExplicitScale; }
    void SetExplicitScale(float scale);

    std::vector<Weak<ACanvasMeshProvider>> MeshProviders;  ///< Drawn in this order.

private:
    void OnWake() override;
    void OnLateUpdate() override { SetVerticesDirty(); }
    void OnRectChanged() override;
    void PopulateMesh(UIMesh& mesh) override;
    void AdoptMatCap(const ACanvasMeshProvider& provider);

    Matrix4 _sharedMatrix{1};
    Weak<SceneObject> _RootTransform;  ///< The providers stand in its space; without one, all at the pivot.
    Vector3 _EulerRotation;
    float _ExplicitScale = 1;
    bool _isMaterialInstantiated = false;
};

}  // namespace CanvasMeshRendering
}  // namespace CustomUI
}  // namespace Korrin
