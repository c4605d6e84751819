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
    void Clear() { _markCount = 0; }
    void Submit(DrawList& list) const override;

    /// The points that a trail leaves behind, and its ribbon; for a renderer that draws many trails itself. A mark is
    /// 16 bytes: its time is in seconds from a moment that the owner keeps, as is the number of marks left so far, so
    /// that leaving one writes that mark alone.
    class Way {
    public:
        static constexpr size_t SEGMENTS = 8;
        static constexpr size_t MARKS = SEGMENTS + 2;
        /// A float keeps the times of a trail exact enough for this long from its moment; the owner moves that on.
        static constexpr double KEPT_TIMES = 256;

        /// Leaves a mark at `head` at the moment `now`. `start` and `count` are the owner's: the moment from which the
        /// marks' times count, which is set by the first mark and moved on before a float would lose the times'
        /// precision, and the number of marks left so far. A `Moment` may be a float, to keep the owner's rows small.
        template <class Moment, class Count>
        void Leave(Moment& start, Count& count, const Vector3& head, double now) {
            if (count == 0) {
                start = static_cast<Moment>(now);
            } else if (now - start > KEPT_TIMES) {
                const auto moved = static_cast<Moment>(now);
                MoveTimesBack(static_cast<float>(moved - static_cast<double>(start)));
                start = moved;
            }
            _marks[count++ % MARKS] = {head, static_cast<float>(now - start)};
        }
        /// From `head`, if the trail is still emitting, back through the last of `markCount` marks to where the trail
        /// has faded.
        void Submit(DrawList& list, size_t markCount, std::optional<Vector3> head, float now, float duration,
                    float startWidth, float endWidth, const Gradient& colors, Color tint,
                    const EffectStyle& style) const;

    private:
        /// For a new moment `seconds` after the old one.
        void MoveTimesBack(float seconds);

        struct Mark {
            Vector3 Position;
            float Time = 0;
        };

        std::array<Mark, MARKS> _marks;  ///< A ring.
    };

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    Way _way;
    double _start = 0;  ///< The moment of the marks' times.
    double _nextMarkTime = 0;
    size_t _markCount = 0;
};

}  // namespace Engine
