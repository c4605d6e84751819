#pragma once

#include <array>

#include "Engine/Math/Bounds.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Renderer;
}

namespace Korrin::inline Render {

/// Declares the box that its object fills.
class BoundsProvider final : public Component {
    REFLECTED(BoundsProvider);

public:
    static std::array<Vector3, 8> GetCorners(const Bounds& bounds);
    /// The enabled renderers on and below an object, in order, whether or not the object is active itself.
    static std::vector<const Renderer*> ActiveRenderers(const SceneObject& root);
    /// The world box around those of them that are meshes or sprites.
    static std::optional<Bounds> MeasureMeshesAndSprites(const SceneObject& root);

    /// In the world. It is kept until either box is set, however the object moves.
    Bounds GetBounds();
    void SetBounds(const Bounds& bounds);
    Bounds LocalBounds() const { return Bounds::FromSize(_Center, _Size); }
    void SetLocalBounds(const Bounds& bounds);

    Bounds RecalculateGlobalBounds() const;
    Bounds GlobalToLocalBounds(const Bounds& globalBounds) const;
    /// Takes the box from the renderers, if there are any. Particles and trails count only when they come first.
    void AutoDetectBounds();

    SignalWithEOF<> BoundsChangedSignal;

private:
    Vector3 _Center{0};
    Vector3 _Size{1};
    std::optional<Bounds> _globalBounds;
};

}  // namespace Korrin::inline Render
