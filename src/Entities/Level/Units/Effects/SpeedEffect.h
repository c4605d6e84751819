#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

namespace Entities {

/// One slowing or hastening.
class SpeedEffectData final : public AEffectData {
    REFLECTED(SpeedEffectData);

public:
    bool IsExpired() const override { return CurrentTime >= _Duration; }
    Ref<AEffectData> GetCopy() const override;
    bool Equals(const AEffectData& other) const override;
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    /// {SPEED} and {DURATION}.
    void PopulateParams(LocalizedString& text) const override;

    float Duration() const { return _Duration; }
    void SetDuration(float seconds) { _Duration = seconds; }
    /// A factor on the unit's speed.
    float SpeedModifier() const { return _SpeedModifier; }

private:
    float _Duration = 1;
    float _SpeedModifier = 1;
};

/// Changes its unit's speed. A further application makes it last longer, at the first one's factor.
class SpeedEffectTypeDefinition final : public AEffectTypeDefinition<SpeedEffectData> {
    REFLECTED(SpeedEffectTypeDefinition);

public:
    Ref<AEffectInstance<>> CreateEffectInstance() override;
};

}  // namespace Entities
