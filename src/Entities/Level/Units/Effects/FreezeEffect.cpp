/*
 * Implements a stun that lasts for a duration and does not stack. The instance holds one entry at
 * most, which later applications lengthen; the stun begins with an application and is lifted in
 * Terminate, when the controller drops the instance. The toggle is the visible side, driven by the
 * controller.
 */
#include "Entities/Level/Units/Effects/FreezeEffect.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/Effects/AEffectInstance.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/Modifiers/GlobalAttributes.h"

namespace Entities {

REFLECT(FreezeEffectData, AEffectData) {
    FIELD(_Duration);
    // Two property names reach the same value.
    type.Property("duration", &FreezeEffectData::Duration, &FreezeEffectData::SetDuration);
    type.Property("FreezeDuration", &FreezeEffectData::Duration, &FreezeEffectData::SetDuration);
}

REFLECT(FreezeEffectTypeDefinition, AEffectTypeDefinition<>) {
    type.With(AssetMenu("Pellar/Effects/Freeze", "NewFreezeEffect"));
}

REFLECT(FrozenToggle, AToggleableBehaviour) {
    FIELD(_Ice);
    FIELD(_Animator);
}

namespace {

class FreezeEffectInstance final : public AEffectInstance<FreezeEffectData> {
public:
    using AEffectInstance::AEffectInstance;

private:
    void AddEffectInternal(FreezeEffectData& data, EffectsController& controller) override {
        // The first entry's clock runs on: 2 seconds followed by a further 3 expire 5 seconds
        // after the first application.
        AddOrExtend(data);
        controller.ToggleEffect(*EffectDefinition(), true);
        controller.Unit().ToggleStun(true);
    }

    // The controller hides the visual itself before calling this, so only the stun is left to
    // undo.
    void Terminate(EffectsController& controller) override { controller.Unit().ToggleStun(false); }
};

}  // namespace

Ref<AEffectData> FreezeEffectData::GetCopy() const {
    const auto copy = New<FreezeEffectData>();
    copy->SetDuration(Duration());
    return copy;
}

bool FreezeEffectData::Equals(const AEffectData& other) const {
    const auto* data = Cast<FreezeEffectData>(&other);
    return data && data->Duration() == Duration();
}

void FreezeEffectData::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    const float* seconds = std::get_if<float>(&value);
    if (seconds && GlobalAttributes::FreezeDuration() == &attribute) SetDuration(*seconds);
}

Ref<AEffectInstance<>> FreezeEffectTypeDefinition::CreateEffectInstance() {
    return New<FreezeEffectInstance>(*this);
}

// Follows State() and ignores the argument, so the change is the same either way. The ice and the
// animator are each optional.
void FrozenToggle::UpdateState(bool) {
    if (_Ice) _Ice->SetActive(State());
    if (_Animator) _Animator->SetEnabled(!State());
}

}  // namespace Entities
