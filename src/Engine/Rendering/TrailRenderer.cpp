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
    if (Emitting) _way.Follow(Owner().Position(), Time::GameTime(), Duration);
}

void TrailRenderer::Submit(DrawList& list) const {
    _way.Submit(list, Emitting ? std::optional(Owner().Position()) : std::nullopt, Time::GameTime(), Duration,
                StartWidth, EndWidth, Colors, FadedTint(), Style());
}

void TrailRenderer::Way::Follow(const Vector3& head, double now, float duration) {
    if (_markCount > 0 && now < _nextMarkTime) return;
    _marks[_markCount++ % _marks.size()] = {head, now};
    _nextMarkTime = now + duration / SEGMENTS;
}

void TrailRenderer::Way::Submit(DrawList& list, std::optional<Vector3> head, double now, float duration,
                                float startWidth, float endWidth, const Gradient& colors, Color tint,
                                const EffectStyle& style) const {
    if (_markCount == 0 || duration <= 0) return;
    std::array<RibbonPoint, SEGMENTS + 3> ribbon;
    size_t count = 0;
    float lastAge = 0;
    const auto extend = [&](const Vector3& position, float age) {
        ribbon[count++] = {position, Math::Lerp(startWidth, endWidth, age), tint * colors.Evaluate(age)};
        lastAge = age;
    };

    if (head) extend(*head, 0);
    for (size_t back = 1; back <= std::min(_markCount, _marks.size()); ++back) {
        const Mark& mark = _marks[(_markCount - back) % _marks.size()];
        const float age = (now - mark.Time) / duration;
        if (age >= 1) {
            // The tail slides between two marks instead of jumping from one to the next.
            if (count > 0)
                extend(Lerp(ribbon[count - 1].Position, mark.Position, Math::InverseLerp(lastAge, age, 1)), 1);
            break;
        }
        if (count == 0 || !Approximately(mark.Position, ribbon[count - 1].Position)) extend(mark.Position, age);
    }
    list.AddRibbon({ribbon.data(), count}, style);
}

}  // namespace Engine
