/*
 * Applies a speed factor to a unit for a limited time. The definition creates one instance per
 * call, and that instance writes a single multiplier into the unit's movement speed under the
 * definition's UniqueID. Setting and removing must use that same key, or the modifier would stay
 * behind on the unit.
 */
#include "Entities/Level/Units/Effects/SpeedEffect.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/Effects/AEffectInstance.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/IUnit.h"
#include "Entities/Modifiers/GlobalAttributes.h"

namespace Entities {

REFLECT(SpeedEffectData, AEffectData) {
    FIELD(_Duration).Json("duration");
    FIELD(_SpeedModifier).Json("speedModifier");
}

REFLECT(SpeedEffectTypeDefinition, AEffectTypeDefinition<>) {
    type.With(AssetMenu("Pellar/Effects/Speed", "NewSpeedEffect"));
}

namespace {

class SpeedEffectInstance final : public AEffectInstance<SpeedEffectData> {
public:
    using AEffectInstance::AEffectInstance;

private:
    // Each application sets the record again, at the first entry's factor, in case the unit's speed lost it since.
    void AddEffectInternal(SpeedEffectData& data, EffectsController& controller) override {
        AddOrExtend(data);
        FloatModifiableVariable& speed = controller.Unit().MovementSpeed();
        speed.SetModifier(EffectDefinition()->UniqueID(), _data.front()->SpeedModifier(), ValueScalingType::Multiplier);
        controller.ToggleEffect(*EffectDefinition(), true);
    }

    void RemoveEffectInternal(SpeedEffectData&, EffectsController& controller) override {
        // The modifier goes only once the instance is no longer active, so removing one entry does
        // not restore the speed while another still holds it.
        if (!IsActive()) Terminate(controller);
    }

    void Terminate(EffectsController& controller) override {
        controller.Unit().MovementSpeed().RemoveModifier(EffectDefinition()->UniqueID());
    }
};

}  // namespace

Ref<AEffectData> SpeedEffectData::GetCopy() const {
    // CurrentTime is not copied, so the copy does not take over the time already elapsed.
    const auto copy = New<SpeedEffectData>();
    copy->_Duration = _Duration;
    copy->_SpeedModifier = _SpeedModifier;
    return copy;
}

bool SpeedEffectData::Equals(const AEffectData& other) const {
    const auto* data = Cast<SpeedEffectData>(&other);
    return data && data->_Duration == _Duration && data->_SpeedModifier == _SpeedModifier;
}

void SpeedEffectData::PopulateParams(LocalizedString& text) const {
    // Shows the factor itself, not the change: 0.7 reads as 70%.
    text.Set("SPEED", Format("{0:0}%", _SpeedModifier * 100)).Set("DURATION", _Duration);
}

void SpeedEffectData::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    // A value that holds no float is ignored, as is any attribute other than the duration one,
    // which is matched by address.
    const float* seconds = std::get_if<float>(&value);
    if (seconds && GlobalAttributes::SpeedEffectDuration() == &attribute) _Duration = *seconds;
}

Ref<AEffectInstance<>> SpeedEffectTypeDefinition::CreateEffectInstance() {
    return New<SpeedEffectInstance>(*this);
}

}  // namespace Entities
