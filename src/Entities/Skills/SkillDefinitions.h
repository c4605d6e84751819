#pragma once

#include <vector>

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Entities {

class ISkillAction;
class RedadCategoryDefinition;

/// A tower that a skill could be offered for, and how likely that is.
struct RedadChanceEntry {
    Ref<ARedadDefinition<>> Redad;
    float Weight = 0;
};

/// Changes stats, and may add a behaviour, for the rest of the run. A modifier's level is the rarity's number.
class PassiveModifierSkillDefinition : public ASkillDefinition {
    REFLECTED(PassiveModifierSkillDefinition);

public:
    Ref<ASkillInstance> GenerateSkillInstance(const SkillGenerationContext& context, int columnIndex) override;
    void PopulateParams(LocalizedString& text, int level) const override;

    /// New ones, under its own id.
    ModifierList GetModifiers(int level, const Weak<IModifierProvider>& provider) const;
    const ModifierTemplateList& GetModifierTemplates() const { return _Modifiers; }
    std::vector<std::string> GetModIncrementFormated(int level) const;
    /// Null when it has no behaviour.
    Ref<IModBehaviourInstance> GenerateBehaviourInstance();

protected:
    std::vector<Ref<RarityDefinition>> _SupportedRarities;  ///< For tower upgrades; other skills have the lowest.

private:
    Ref<IModBehaviourTemplate> _BehaviourTemplate;
    ModifierTemplateList _Modifiers;
};

/// The same for one of the towers on the wall, whose tier it may raise. Towers list the upgrades that they take.
class UpgradeRedadSkillDefinition final : public PassiveModifierSkillDefinition {
    REFLECTED(UpgradeRedadSkillDefinition);

public:
    static constexpr float WEIGHT_BASE = 1;
    static constexpr float WEIGHT_RECENTLY_GENERATED_IDENTICAL_SKILL_FACTOR = 0.01f;
    static constexpr float WEIGHT_RECENTLY_GENERATED_UPGRADE_FOR_SAME_REDAD_FACTOR = 1.0f / 3;

    int IncreasesRedadTierTo() const { return _IncreasesRedadTierTo; }
    /// The towers that list it among their upgrade skills, each as the roster loads it.
    const std::vector<Weak<ARedadDefinition<>>>& SupportedTowers() const { return _supportedTowers; }
    /// Once a tower; a second call for it changes nothing.
    void AddSupportedTower(ARedadDefinition<>& redad);
    bool Supports(const ARedadDefinition<>& redad) const;
    /// False while a perk that the tower has yet to reach holds it back.
    bool IsSkillUnlocked(const ARedadDefinition<>& redad) const;

    bool IsUnique() const override { return false; }
    std::optional<float> CanGenerate(const SkillGenerationContext& context, int columnIndex) const override;
    Ref<ASkillInstance> GenerateSkillInstance(const SkillGenerationContext& context, int columnIndex) override;

private:
    std::vector<RedadChanceEntry> GetUpgradableTowersTempList(const SkillGenerationContext& context,
                                                              int columnIndex) const;
    float GetTowerWeight(const SkillGenerationContext& context, int columnIndex, const ARedadDefinition<>& redad) const;
    /// The weight of each rarity, at its sort index, that `existing` identical upgrades leave room for.
    std::vector<float> GetRarityWeights(const SkillGenerationContext& context, int columnIndex,
                                        const ARedadDefinition<>& redad, int existing) const;
    /// Their sum.
    float GetRaritiesWeight(const SkillGenerationContext& context, int columnIndex, const ARedadDefinition<>& redad,
                            int existing) const;
    int CountIdentical(const SkillList& skills, const ARedadDefinition<>& redad) const;

    int _IncreasesRedadTierTo = 0;
    std::vector<Weak<ARedadDefinition<>>> _supportedTowers;
};

/// Puts a tower that the run does not have yet on a free cell.
class SpawnNewRedadSkillDefinition final : public ASkillDefinition {
    REFLECTED(SpawnNewRedadSkillDefinition);

public:
    static constexpr float WEIGHT_BASE = 1;
    static constexpr float WEIGHT_RECENTLY_GENERATED_FACTOR = 0.01f;

    bool IsUnique() const override { return false; }
    std::optional<float> CanGenerate(const SkillGenerationContext& context, int columnIndex) const override;
    Ref<ASkillInstance> GenerateSkillInstance(const SkillGenerationContext& context, int columnIndex) override;

private:
    std::vector<Ref<ARedadDefinition<>>> GetCandidates() const;
    std::vector<RedadChanceEntry> GetAvailableRedadDefinitionsTempList(const SkillGenerationContext& context) const;

    Ref<RarityDefinition> _Rarity;
    std::vector<Ref<RedadCategoryDefinition>> _RedadCategories;  ///< None: all.
};

/// Does something at once. A run can take each one once.
class InstantActionSkillDefinition final : public ASkillDefinition {
    REFLECTED(InstantActionSkillDefinition);

public:
    static constexpr float WEIGHT_BASE = 1;
    static constexpr float WEIGHT_RECENTLY_GENERATED_IDENTICAL_SKILL_FACTOR = 0.5f;

    const std::vector<Ref<ISkillAction>>& Actions() const { return _Actions; }
    void ExecuteAction() const;

    std::optional<float> CanGenerate(const SkillGenerationContext& context, int columnIndex) const override;
    Ref<ASkillInstance> GenerateSkillInstance(const SkillGenerationContext& context, int columnIndex) override;
    void PopulateParams(LocalizedString& text, int level) const override;

private:
    Ref<RarityDefinition> _Rarity;
    std::vector<Ref<ISkillAction>> _Actions;
};

}  // namespace Entities
