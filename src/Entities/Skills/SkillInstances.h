#pragma once

#include <optional>

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Entities/Skills/ASkillInstance.h"

namespace Entities {

class IModBehaviourInstance;
class PassiveModifierSkillDefinition;
class RedadInstance;
class SpecificPlayerRedadModifierConstraint;

/// A skill that is about one kind of tower. Its texts have the tower's name as {TOWER}.
class IRedadSkillInstance : public virtual Object {
public:
    virtual const Ref<ARedadDefinition<>>& Redad() const = 0;
};

/// A PassiveModifierSkillDefinition in a run.
class PassiveModifierSkillInstance : public ASkillInstance {
    REFLECTED(PassiveModifierSkillInstance);

public:
    explicit PassiveModifierSkillInstance(Ref<ASkillDefinition> definition = nullptr,
                                          Ref<RarityDefinition> rarity = nullptr)
        : ASkillInstance(std::move(definition), std::move(rarity)) {}

    Entities::SkillVariant SkillVariant() const override;
    ModifierList GetModifiers(const Weak<IModifierProvider>& provider) const override;
    ModifierTemplateList GetModifierTemplates() const override;
    void Initialize(int instanceID) override;
    void Terminate() override;

private:
    PassiveModifierSkillDefinition& Passive() const;

    Ref<IModBehaviourInstance> _modBehaviourInstance;
};

/// An UpgradeRedadSkillDefinition in a run.
class UpgradeRedadSkillInstance final : public PassiveModifierSkillInstance, public IRedadSkillInstance {
    REFLECTED(UpgradeRedadSkillInstance);

public:
    UpgradeRedadSkillInstance() = default;
    UpgradeRedadSkillInstance(Ref<ASkillDefinition> definition, Ref<ARedadDefinition<>> redad,
                              Ref<RarityDefinition> rarity)
        : PassiveModifierSkillInstance(std::move(definition), std::move(rarity)), _Redad(std::move(redad)) {}

    const Ref<ARedadDefinition<>>& Redad() const override { return _Redad; }
    /// The tier that its tower has once it has been taken; {TIER} in its texts.
    int ResultingTier() const;

    VisualBundles GetVisuals() const override;
    void PopulateParams(LocalizedString& text) const override;
    /// For its tower alone, and under an id of its own, so that several instances add up. Built on the first call
    /// after each Initialize, and the same ones after that.
    ModifierList GetModifiers(const Weak<IModifierProvider>& provider) const override;
    void Initialize(int instanceID) override;
    void Terminate() override;
    bool IsCompatible(const ASkillInstance& other) const override;
    bool IsValid() const override;

    /// A new one for its tower on each call.
    Ref<SpecificPlayerRedadModifierConstraint> GetModifierConstraint() const;

private:
    std::vector<Ref<RedadInstance>> TowersOnGrid() const;

    Ref<ARedadDefinition<>> _Redad;
    mutable std::optional<ModifierList> _cachedModifiers;  ///< Every resolver asks for them on each skill update.
};

/// A SpawnNewRedadSkillDefinition in a run.
class SpawnNewRedadSkillInstance final : public ASkillInstance, public IRedadSkillInstance {
    REFLECTED(SpawnNewRedadSkillInstance);

public:
    explicit SpawnNewRedadSkillInstance(Ref<ASkillDefinition> definition = nullptr,
                                        Ref<ARedadDefinition<>> redad = nullptr, Ref<RarityDefinition> rarity = nullptr)
        : ASkillInstance(std::move(definition), std::move(rarity)), _Redad(std::move(redad)) {}

    const Ref<ARedadDefinition<>>& Redad() const override { return _Redad; }

    Entities::SkillVariant SkillVariant() const override;
    VisualBundles GetVisuals() const override;
    void PopulateParams(LocalizedString& text) const override;
    void OnAdded() override;
    bool IsCompatible(const ASkillInstance&) const override { return false; }
    bool IsValid() const override;

private:
    Ref<ARedadDefinition<>> _Redad;
};

/// An InstantActionSkillDefinition in a run.
class InstantActionSkillInstance final : public ASkillInstance {
    REFLECTED(InstantActionSkillInstance);

public:
    explicit InstantActionSkillInstance(Ref<ASkillDefinition> definition = nullptr,
                                        Ref<RarityDefinition> rarity = nullptr)
        : ASkillInstance(std::move(definition), std::move(rarity)) {}

    Entities::SkillVariant SkillVariant() const override;
    bool IsHeal() const override;
    void OnAdded() override;
};

}  // namespace Entities
