#pragma once

#include <array>
#include <optional>

#include "Engine/Rendering/DrawList.h"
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

        struct Mark {
            Vector3 Position;
            float Time = 0;  ///< From the owner's moment.
        };
        /// The marks that a trail on a straight way since its last mark would have left after it, which its owner
        /// need not write: `Count` of them, `Interval` seconds apart, each `Step` further on. `{}` is none.
        struct Straight {
            size_t Count;
            float Interval;
            Vector3 Step;
        };
        /// The points of its ribbon.
        struct Ribbon {
            std::array<RibbonPoint, MARKS + 1> Points;
            size_t Count = 0;
        };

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
        /// Leaves the marks of a straight way after the last of `count`, as if each had been left in its time; only
        /// those that the ring keeps are written.
        template <class Moment, class Count>
        void LeaveStraight(Moment& start, Count& count, const Straight& straight) {
            if (count == 0 || straight.Count == 0) return;
            const Mark last = LastMark(count);
            const double from = static_cast<double>(start) + last.Time;
            const size_t skipped = straight.Count > MARKS ? straight.Count - MARKS : 0;
            count += static_cast<Count>(skipped);
            for (size_t mark = skipped + 1; mark <= straight.Count; ++mark) {
                const auto along = static_cast<float>(mark);
                Leave(start, count, last.Position + straight.Step * along,
                      from + static_cast<double>(straight.Interval * along));
            }
        }
        /// The last of `markCount` marks, which must be one at least.
        const Mark& LastMark(size_t markCount) const { return _marks[(markCount - 1) % MARKS]; }

        /// From `head`, if the trail is still emitting, back through the marks of `straight` and then the last of
        /// `markCount` marks, to where the trail has faded.
        Ribbon Shape(size_t markCount, std::optional<Vector3> head, float now, float duration, float startWidth,
                     float endWidth, const Gradient& colors, Color tint, const Straight& straight = {}) const;
        void Submit(DrawList& list, size_t markCount, std::optional<Vector3> head, float now, float duration,
                    float startWidth, float endWidth, const Gradient& colors, Color tint,
                    const EffectStyle& style) const;

    private:
        /// For a new moment `seconds` after the old one.
        void MoveTimesBack(float seconds);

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
