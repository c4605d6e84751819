#pragma once

#include <array>
#include <optional>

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
    void Clear() { _way.Clear(); }
    void Submit(DrawList& list) const override;

    /// The points that a trail leaves behind, and its ribbon; for a renderer that draws many trails itself.
    class Way {
    public:
        static constexpr size_t SEGMENTS = 8;

        void Clear() { _markCount = 0; }
        /// Leaves a mark where the head is, if the last is old enough; a caller that keeps its own time of the next
        /// mark may call it only when that has come.
        void Follow(const Vector3& head, double now, float duration);
        /// From `head`, if the trail is still emitting, back to where the trail has faded.
        void Submit(DrawList& list, std::optional<Vector3> head, double now, float duration, float startWidth,
                    float endWidth, const Gradient& colors, Color tint, const EffectStyle& style) const;

    private:
        struct Mark {
            Vector3 Position;
            double Time = 0;
        };

        std::array<Mark, SEGMENTS + 2> _marks;  ///< A ring.
        size_t _markCount = 0;
        double _nextMarkTime = 0;
    };

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    Way _way;
};

}  // namespace Engine
