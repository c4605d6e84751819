/*
 * Leaves marks behind a moving object and turns them into a fading ribbon. OnLateUpdate puts marks
 * into the ring of a Way, and Submit reads them back through Shape, newest first. The Way holds
 * only the ring; the mark count and the moment its times count from are passed in on each call, so
 * both must belong to the same ring.
 */
#include "Engine/Rendering/TrailRenderer.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Time/Time.h"

namespace Engine {

REFLECT(TrailRenderer, AEffectRenderer) {
    FIELD(Duration);
    FIELD(StartWidth);
    FIELD(EndWidth);
    FIELD(Colors);
    FIELD(Emitting);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    if (!Emitting) return;
    const double now = Time::GameTime();
    // With no marks the wait is ignored, so a cleared trail leaves its first mark at once. A
    // Duration of 0.25 then spaces the marks 0.03125 seconds apart.
    if (_markCount > 0 && now < _nextMarkTime) return;
    _way.Leave(_start, _markCount, Owner().Position(), now);
    _nextMarkTime = now + Duration / Way::SEGMENTS;
}

void TrailRenderer::Submit(DrawList& list) const {
    // Without emitting there is no head, so the ribbon begins at the last mark and ages away.
    _way.Submit(list, _markCount, Emitting ? std::optional(Owner().Position()) : std::nullopt,
                static_cast<float>(Time::GameTime() - _start), Duration, StartWidth, EndWidth, Colors, FadedTint(),
                Style());
}

void TrailRenderer::Way::MoveTimesBack(float seconds) {
    // Times may turn negative: a mark at 250 moved back by 257 stands at -7, and its age stays the
    // same.
    for (Mark& mark : _marks) mark.Time -= seconds;
}

TrailRenderer::Way::Ribbon TrailRenderer::Way::Shape(size_t markCount, std::optional<Vector3> head, float now,
                                                     float duration, float startWidth, float endWidth,
                                                     const Gradient& colors, Color tint,
                                                     const Straight& straight) const {
    Ribbon ribbon;
    if (markCount == 0 || duration <= 0) return ribbon;
    auto& points = ribbon.Points;
    size_t& count = ribbon.Count;
    float lastAge = 0;
    const auto extend = [&](const Vector3& position, float age) {
        points[count++] = {position, Math::Lerp(startWidth, endWidth, age), tint * colors.Evaluate(age)};
        lastAge = age;
    };
    // The marks of the straight way come after the ring's last, which is where that way starts.
    const Mark& last = LastMark(markCount);
    // Counts back from the newest. With three straight marks, 1 to 3 give the third to the first
    // of them, and 4 gives the ring's last mark.
    const auto markAt = [&](size_t back) -> Mark {
        if (back > straight.Count) return _marks[(markCount - (back - straight.Count)) % MARKS];
        const auto along = static_cast<float>(straight.Count - back + 1);
        return {last.Position + straight.Step * along, last.Time + straight.Interval * along};
    };

    if (head) extend(*head, 0);
    // At most MARKS points follow the head, which just fills the ribbon's array.
    for (size_t back = 1; back <= std::min(markCount + straight.Count, MARKS); ++back) {
        const Mark mark = markAt(back);
        const float age = (now - mark.Time) / duration;
        // With the last point at age 0.9 and this mark at 1.1, the tail ends halfway between them.
        if (age >= 1) {
            // The tail slides between two marks instead of jumping from one to the next.
            if (count > 0)
                extend(Lerp(points[count - 1].Position, mark.Position, Math::InverseLerp(lastAge, age, 1)), 1);
            break;
        }
        if (count == 0 || !Approximately(mark.Position, points[count - 1].Position)) extend(mark.Position, age);
    }
    return ribbon;
}

void TrailRenderer::Way::Submit(DrawList& list, size_t markCount, std::optional<Vector3> head, float now,
                                float duration, float startWidth, float endWidth, const Gradient& colors, Color tint,
                                const EffectStyle& style) const {
    const Ribbon ribbon = Shape(markCount, head, now, duration, startWidth, endWidth, colors, tint);
    list.AddRibbon({ribbon.Points.data(), ribbon.Count}, style);
}

}  // namespace Engine
