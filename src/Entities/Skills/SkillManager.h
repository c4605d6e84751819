#pragma once

#include <span>
#include <vector>

#include "Entities/Prelude.h"
#include "Entities/Skills/Generation/SkillGenerationContext.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Korrin {
class ICurrencyManager;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class ASkillGenerationStrategy;
class SpawnNewRedadSkillDefinition;
class UpgradeRedadSkillDefinition;

/// The skills that have been unlocked for one column.
struct UnlockedSkillsRecord {
    int ColumnIndex = 0;
    std::vector<Ref<ASkillDefinition>> Skills;
};

/// Keeps the skills of the run, provides their modifiers, and stops the battle for each choice of a new one.
class SkillManager final : public ALoadableServiceManager<SkillManager>, public IModifierProvider {
    REFLECTED(SkillManager);

public:
    // The run's skills, in the order taken.
    const SkillList& CurrentSkills() const { return _currentSkills; }
    /// The first that counts as the same skill.
    Ref<ASkillInstance> TryGetCurrentSkill(const ASkillInstance& skill) const;
    void AddSkill(const Ref<ASkillInstance>& skill);
    /// For a resumed run, once its towers stand: gives back what lasts, but builds no tower and repeats no action.
    void RestoreSkills(SkillList skills);
    /// Ends every skill, and drops every choice that has not opened yet.
    void ResetState();
    ModifierList GetCurrentModifiers() override;

    // Choices.
    /// Returns at once. Choices queue behind each other and behind any other window.
    void OpenSkillChoiceWindow(Ref<SkillChoiceWindowContext> context, std::string source = {}, bool delay = false);
    bool IsSkillChoiceInProgress() const { return _choicesInProgress > 0; }
    const Ref<WindowDefinition>& GetSkillChoiceWindowDefinition(SkillChoiceType type) const;
    const CurrencyAmount& EliteSkillChoiceTakeAllCost() const { return _EliteSkillChoiceTakeAllCost; }
    bool IsLowOnRerolls() const;
    /// Builds the window of a choice ahead of its first opening, if the window stays loaded.
    Task<> PrepareChoiceWindow(SkillChoiceType type);

    // Offers.
    SkillList GenerateChoiceBundle(int countToGenerate, const SkillGenerationParams& parameters);
    const Ref<RarityWeightTable>& DefaultRarityWeightTable() const { return _DefaultRarityWeightTable; }
    const SkillGenerationParams& DefaultSkillGenerationParams() const { return _DefaultSkillGenerationParams; }
    const SkillGenerationParams& RerollSkillGenerationParams() const { return _RerollSkillGenerationParams; }
    const SkillGenerationParams& EliteSkillGenerationParams() const { return _EliteSkillGenerationParams; }
    /// Keeps a copy.
    void RequestSkill(const AForcedSkillRequest& request);
    const ForcedSkillRequestList& ForcedSkillRequests() const { return _forcedSkillRequests; }
    /// Gives each column a record the first time it is named, and each named record the definitions it lacks.
    void RecordUnlockedSkill(std::span<const Ref<ASkillDefinition>> definitions, std::span<const int> columns);
    const std::vector<UnlockedSkillsRecord>& UnlockedSkills() const { return _unlockedSkills; }

    Signal<> CurrentSkillsChanged;
    Signal<> SkillChoiceInProgressChangedSignal;

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;
    void AnnounceSkills();
    Task<> RunChoice(Ref<SkillChoiceWindowContext> context, std::string source, bool delay, CancellationToken token);
    /// Ends when time stands, the screen is free and no other choice is ahead.
    Task<> TakeTurn(CancellationToken token);
    void EndTurn();
    void SetChoicesInProgress(int count);

    Ref<WindowDefinition> _SkillChoiceWindow;
    Ref<WindowDefinition> _EliteSkillChoiceWindow;
    Ref<WindowDefinition> _MultiSkillChoiceWindow;
    Ref<ASkillGenerationStrategy> _SkillGenerationStrategy;
    int _RecentlyGeneratedSkillsCapacity = 9;
    Ref<RarityWeightTable> _DefaultRarityWeightTable;
    SkillGenerationParams _DefaultSkillGenerationParams;
    SkillGenerationParams _RerollSkillGenerationParams;
    SkillGenerationParams _EliteSkillGenerationParams;
    ToggleableField<float> _EliteSkillChoiceWaitTime{1.5f};  ///< Seconds of game time before a delayed choice.
    CurrencyAmount _EliteSkillChoiceTakeAllCost;
    CurrencyAmount _EliteSkillChoiceLowOnRerollsThreshold;

    SkillList _currentSkills;
    Weak<ModifierManager> _modifierManager;
    Weak<ICurrencyManager> _currencyManager;
    ForcedSkillRequestList _forcedSkillRequests;
    SkillList _recentlyGeneratedSkills;
    std::vector<UnlockedSkillsRecord> _unlockedSkills;
    CancellationSource _choices;
    CancellationSource _resumeTime;
    int _choicesInProgress = 0;  ///< Those that hold time stopped and whose window has not begun to close.
    bool _isTurnTaken = false;
    int _nextSkillInstanceID = 0;
};

/// Holds the skills that a tester may want to grant by hand: one new tower and some tower upgrades. It does nothing
/// itself.
class SkillManagerCheats final : public Component {
    REFLECTED(SkillManagerCheats);

public:
    const Ref<SpawnNewRedadSkillDefinition>& SpawnNewRedadSkill() const { return _SpawnNewRedadSkill; }
    const std::vector<Ref<UpgradeRedadSkillDefinition>>& UpgradeRedadSkills() const { return _UpgradeRedadSkills; }

private:
    Ref<SpawnNewRedadSkillDefinition> _SpawnNewRedadSkill;
    std::vector<Ref<UpgradeRedadSkillDefinition>> _UpgradeRedadSkills;
};

}  // namespace Entities
