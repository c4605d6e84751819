#pragma once

#include <span>

#include "Entities/Prelude.h"

namespace Engine {
class LineRenderer;
class ParticleSystem;
}  // namespace Engine

namespace Entities {

/// Draws a beam, with an effect at either end.
class LaserBeamController final : public Component {
    REFLECTED(LaserBeamController);

public:
    void SetBeamWidth(float width);
    /// Straight; its ends face along it.
    void UpdateBeam(Vector3 startPoint, Vector3 endPoint);
    /// With sharp corners.
    void UpdateBeam(std::span<const Vector3> positions);
    /// As a smooth curve; gives the points of that curve.
    std::vector<Vector3> UpdateBeamCurve(std::span<const Vector3> positions, int resolutionPerSegment);

private:
    Weak<LineRenderer> _BeamLine;
    Weak<SceneObject> _StartPoint;
    Weak<SceneObject> _EndPoint;
    Weak<ParticleSystem> _LaserStartParticles;
    Weak<ParticleSystem> _LaserEndParticles;
    // A beam strikes along the road and at the feet of its targets. These two move only what is drawn.
    Weak<SceneObject> _Lens;  ///< Where it seems to start.
    float _MinHeight = 0;
};

}  // namespace Entities
