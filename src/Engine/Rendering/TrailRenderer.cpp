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
    const double now = Time::GameTime();
    if (!Emitting || (_markCount > 0 && now < _nextMarkTime)) return;
    _marks[_markCount++ % _marks.size()] = {Owner().Position(), now};
    _nextMarkTime = now + Duration / SEGMENTS;
}

void TrailRenderer::Submit(DrawList& list) const {
    if (_markCount == 0 || Duration <= 0) return;
    const double now = Time::GameTime();
    const Color tint = FadedTint();
    std::array<RibbonPoint, SEGMENTS + 3> ribbon;
    size_t count = 0;
    float lastAge = 0;
    const auto extend = [&](const Vector3& position, float age) {
        ribbon[count++] = {position, Math::Lerp(StartWidth, EndWidth, age), tint * Colors.Evaluate(age)};
        lastAge = age;
    };

    if (Emitting) extend(Owner().Position(), 0);
    for (size_t back = 1; back <= std::min(_markCount, _marks.size()); ++back) {
        const Mark& mark = _marks[(_markCount - back) % _marks.size()];
        const float age = (now - mark.Time) / Duration;
        if (age >= 1) {
            // The tail slides between two marks instead of jumping from one to the next.
            if (count > 0)
                extend(Lerp(ribbon[count - 1].Position, mark.Position, Math::InverseLerp(lastAge, age, 1)), 1);
            break;
        }
        if (count == 0 || !Approximately(mark.Position, ribbon[count - 1].Position)) extend(mark.Position, age);
    }
    list.AddRibbon({ribbon.data(), count}, Style());
}

}  // namespace Engine
