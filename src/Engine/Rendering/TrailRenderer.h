#pragma once

#include <array>

#include "Engine/Rendering/EffectRenderer.h"
#include "Engine/Tweens/Gradient.h"

namespace Engine {

/// A line that follows its object and fades behind it. It starts afresh whenever it is enabled.
class TrailRenderer final : public AEffectRenderer {
    REFLECTED(TrailRenderer);

public:
    TrailRenderer() : AEffectRenderer(EffectShape::SoftLine) {}

    float Duration = 0.25f;  ///< In seconds of game time.
    float StartWidth = 0.3f;
    float EndWidth = 0;
    Gradient Colors{Color::WHITE, Color::WHITE.WithAlpha(0)};  ///< From head to tail; they multiply the tint.
    bool Emitting = true;

    /// Forgets the way so far; for an object that jumps.
    void Clear() { _markCount = 0; }
    void Submit(DrawList& list) const override;

private:
    static constexpr size_t SEGMENTS = 8;

    struct Mark {
        Vector3 Position;
        double Time = 0;
    };

    void OnEnable() override;
    void OnLateUpdate() override;

    std::array<Mark, SEGMENTS + 2> _marks;  ///< A ring.
    size_t _markCount = 0;
    double _nextMarkTime = 0;
};

}  // namespace Engine
