#pragma once

#include "Entities/Level/Units/Effects/AEffectData.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

class AEffectInstance;
struct AttackInfo;

/// A kind of status effect. Units ask for it, show it and are immune to it by this asset's identity.
class AEffectTypeDefinition : public SavedDefinition {
    REFLECTED(AEffectTypeDefinition);

public:
    virtual Ref<AEffectInstance> CreateEffectInstance() = 0;
    virtual Ref<AEffectData> CreateDefaultEffectData() const = 0;
    /// Fits a copy of the data to the hit that applies it.
    virtual void ProcessEffectData(AEffectData& data, const AttackInfo& hit) const {}
};

/// Stands for an effect that a save names and the game no longer has.
class InvalidatedEffectTypeDefinition final : public AEffectTypeDefinition {
    REFLECTED(InvalidatedEffectTypeDefinition);

public:
    Ref<AEffectInstance> CreateEffectInstance() override { return nullptr; }
    Ref<AEffectData> CreateDefaultEffectData() const override { return nullptr; }
};

/// Makes JSON store an effect's type by its id.
class EffectTypeDefinitions final
    : public ADefinitionsTranslator<AEffectTypeDefinition, EffectTypeDefinitions, InvalidatedEffectTypeDefinition> {
    REFLECTED(EffectTypeDefinitions);
};

}  // namespace Entities
