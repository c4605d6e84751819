#pragma once

#include "Entities/Level/Units/Effects/AEffectData.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {
class AHitModifier;
struct AttackInfo;

/// A kind of status effect. Units ask for it, show it and are immune to it by this asset's identity.
template <>
class AEffectTypeDefinition<void> : public SavedDefinition {
    REFLECTED(AEffectTypeDefinition);

public:
    virtual Ref<AEffectInstance<>> CreateEffectInstance() = 0;
    virtual Ref<AEffectData> CreateDefaultEffectData() const = 0;
};

/// A kind of effect whose entries are TEffectData.
template <class TEffectData>
class AEffectTypeDefinition : public AEffectTypeDefinition<> {
    static_assert(std::derived_from<TEffectData, AEffectData>);

public:
    Ref<AEffectData> CreateDefaultEffectData() const override { return New<TEffectData>(); }
};

/// A kind of effect that fits what a hit modifier applies to the hit that applies it.
class IHitModifierEffectDefinition : public virtual Object {
public:
    /// The data to apply: a copy of the authored data, which it may change, or other data in its place.
    virtual Ref<AEffectData> ProcessEffectData(Ref<AEffectData> effectData, const AHitModifier& hitModifier,
                                               const AttackInfo& attackInfo) const = 0;
};

/// Stands for an effect that a save names and the game no longer has.
class InvalidatedEffectTypeDefinition final : public AEffectTypeDefinition<> {
    REFLECTED(InvalidatedEffectTypeDefinition);

public:
    Ref<AEffectInstance<>> CreateEffectInstance() override { return nullptr; }
    Ref<AEffectData> CreateDefaultEffectData() const override { return nullptr; }
};

/// Makes JSON store an effect's type by its id.
class EffectTypeDefinitions final
    : public ADefinitionsTranslator<AEffectTypeDefinition<>, EffectTypeDefinitions, InvalidatedEffectTypeDefinition> {
    REFLECTED(EffectTypeDefinitions);
};

}  // namespace Entities
