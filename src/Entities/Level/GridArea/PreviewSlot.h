#pragma once

#include "Entities/Level/GridArea/ISlot.h"

namespace Entities {

/// Carries a tower that is not on the grid: it trails after a target and leans into the move.
class PreviewSlot final : public Component, public ISlot {
    REFLECTED(PreviewSlot);

public:
    void SetTargetPosition(Vector3 position) { _targetPosition = position; }

    Vector2Int Coords() const override { return {-1, -1}; }
    SceneObject& ContentParent() const override { return Owner(); }
    TemplateVisualID* RedadVisualID() const override { return nullptr; }
    RedadController* OccupiedRedad() const override { return _occupiedRedad.Get(); }
    void SetOccupiedRedad(RedadController* redad) override;
    Vector3 SnapPosition() const override { return Owner().Position(); }

private:
    void OnFrameUpdate() override;

    float _SmoothTime = 0.1f;
    float _TiltIntensity = 1;  ///< Degrees for each unit of speed.
    float _MaxTilt = 20;

    Weak<RedadController> _occupiedRedad;
    Vector3 _targetPosition;
    Vector3 _velocity;
};

}  // namespace Entities
