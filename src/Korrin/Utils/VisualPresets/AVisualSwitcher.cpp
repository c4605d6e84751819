#include "Korrin/Utils/VisualPresets/AVisualSwitcher.h"

#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Korrin {

REFLECT_STRUCT(VisualSwitcherElement) {
    FIELD(_Enabled).Alias("enabled").Alias("Enabled");
    FIELD(_Target).Alias("updatedObject").Alias("Target");
    FIELD(_VisualId).Alias("visualId").Alias("VisualId");
    FIELD(_MaterialIndex).Alias("MaterialIndex");
}

REFLECT(AVisualSwitcher, Object) {
    type.Shorthand("Elements");
    FIELD(_Elements);
}

Object* AVisualSwitcher::FindTarget(Object* object) const {
    if (!object || FilterTarget(*object)) return object;
    const auto* sceneObject = Cast<SceneObject>(object);
    if (!sceneObject) return nullptr;
    for (const Ref<Component>& component : sceneObject->Components()) {
        if (FilterTarget(*component)) return component.AsObject();
    }
    return nullptr;
}

int AVisualSwitcher::CompareTo(const AVisualSwitcher* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    return (SortOrder() > other->SortOrder()) - (SortOrder() < other->SortOrder());
}

Ref<AVisualSwitcher> AVisualSwitcher::GetCopy() const {
    return Clone(*this);
}

void AVisualSwitcher::TryApplyPreset(const IVisualPreset<>* preset) {
    if (preset) ApplyPreset(*preset);
}

void AVisualSwitcher::ApplyPreset(const IVisualPreset<>& preset) {
    for (const VisualSwitcherElement& element : _Elements) {
        if (!element.Enabled() || !element.VisualId()) continue;
        const std::any value = preset.TryGetValue(*element.VisualId());
        if (!value.has_value()) continue;
        if (Object* target = FindTarget(element.Target().Get())) {
            ApplyElement(element, *target, value);
        } else if (!element.Target() && element.Target().Identity() != ObjectId{}) {
            HandleLostTarget(*element.VisualId(), value);
        }
    }
}

}  // namespace Korrin
