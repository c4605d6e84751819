#pragma once

#include "Engine/UI/Graphic.h"

namespace Engine {

class ParticleSystem;

/// Shows the particle system on its object as part of the interface: in its canvas's order, under its masks and
/// groups, and measured in layout units.
class ParticleGraphic final : public Graphic {
    REFLECTED(ParticleGraphic);

public:
    ParticleGraphic() { _RaycastTarget = false; }

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void PopulateMesh(UIMesh& mesh) override;

    Weak<ParticleSystem> _system;
    bool _wasPlaying = false;
};

}  // namespace Engine
