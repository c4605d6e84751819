#pragma once

#include "Entities/Level/RunResultType.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Korrin/Core/Handlers.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Timer/DayOfWeekFlags.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class CurrencyPocket;
class ICurrencyManager;
struct CurrencyChange;
class IAdInfo;
class IAds;
class SkipitsManager;
}  // namespace Korrin

namespace Entities {

class ChestDefinition;
class EnemyClassDefinition;
struct EventEnemyDied;
struct EventChestClaimed;
struct EventEquipmentLeveledUp;
struct EventGemEquipped;
struct EventLoadoutRedadUpgraded;
struct EventQuickUpgradeUsed;
struct RunEndedEvent;

/// A quest whose progress is a number V towards a goal G. A goal of 0 is complete from the start.
class ACounterQuestInstance : public ABaseQuestInstance<PrimitiveQuestSaveData<int>> {
    REFLECTED(ACounterQuestInstance);

public:
    using ABaseQuestInstance::ABaseQuestInstance;

    virtual int Goal() const = 0;
    int Value() const { return SaveData().CurrentValue(); }
    bool IsCompleted() const override { return Value() >= Goal(); }
    /// Not clamped; 1 for a goal of 0.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;

protected:
    /// V grows by `amount` up to G; what is left over goes on to the next quest of a track.
    void AddClamped(int amount);
    /// For kinds that take over what the previous quest of their track could not hold.
    bool AcceptOverflow(IBaseQuestInstance* fromQuest, int overflow);
    void AddOne();
    void SetValue(int value) { SaveData().CurrentValue() = value; }
};

// Each kind: its definition, which copies its goal into each quest, and its quest, which keeps that goal.

class CompleteQuestsQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(CompleteQuestsQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    int RequiredCount() const override { return _RequiredCount; }
    void SetRequiredCount(int count) override { _RequiredCount = count; }
    int _RequiredCount = 0;
    std::vector<Ref<AQuestCategoryDefinition>> _QuestCategories;
};

/// Counts the quests claimed in its categories.
class CompleteQuestsQuestInstance final : public ACounterQuestInstance {
    REFLECTED(CompleteQuestsQuestInstance);

public:
    CompleteQuestsQuestInstance() = default;
    explicit CompleteQuestsQuestInstance(CompleteQuestsQuestDefinition& definition);
    int Goal() const override { return _RequiredCount; }
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnQuestClaimed(Ref<AQuestInstance> quest, Ref<AQuestCategoryDefinition> category);

    int _RequiredCount = 0;
    std::vector<Ref<AQuestCategoryDefinition>> _QuestCategories;
};

class CompleteStagesQuestDefinition final : public ASingleRewardQuestDefinition {
    REFLECTED(CompleteStagesQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    std::vector<int> _RequiredStageNumbers;
    int _RequiredMinStars = 3;
};

/// Wins on each of some stages, with enough stars.
class CompleteStagesQuestInstance final : public ABaseQuestInstance<PrimitiveQuestSaveData<std::vector<int>>> {
    REFLECTED(CompleteStagesQuestInstance);

public:
    CompleteStagesQuestInstance() = default;
    explicit CompleteStagesQuestInstance(CompleteStagesQuestDefinition& definition);
    /// In authored order, each once.
    std::vector<int> DistinctRequiredStages() const;
    bool IsCompleted() const override;
    /// 1 when no stage is required.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnRunEnded(const RunEndedEvent& event);
    int CountDone() const;

    std::vector<int> _RequiredStageNumbers;
    int _RequiredMinStars = 3;
    bool _listening = false;
};

class EarnCurrencyQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(EarnCurrencyQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    int RequiredCount() const override { return _AmountToEarn; }
    void SetRequiredCount(int count) override { _AmountToEarn = count; }
    Ref<ABaseCurrencyDefinition> _CurrencyDefinition;
    int _AmountToEarn = 100;
};

class SpendCurrencyQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(SpendCurrencyQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    int RequiredCount() const override { return _AmountToSpend; }
    void SetRequiredCount(int count) override { _AmountToSpend = count; }
    Ref<ABaseCurrencyDefinition> _CurrencyDefinition;
    int _AmountToSpend = 100;
};

/// Counts what a pocket gains, or loses.
class ACurrencyChangeQuestInstance : public ACounterQuestInstance {
    REFLECTED(ACurrencyChangeQuestInstance);

public:
    ACurrencyChangeQuestInstance() = default;
    ACurrencyChangeQuestInstance(const Ref<AQuestDefinition>& definition, Ref<ABaseCurrencyDefinition> currency,
                                 int amount);
    int Goal() const override { return _Amount; }
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

protected:
    /// The change that counts, or 0.
    virtual int Counted(double delta) const = 0;

private:
    void OnCurrencyService(Weak<ICurrencyManager> currencies);
    void OnCurrencyChange(CurrencyPocket& pocket, CurrencyChange change);

    Ref<ABaseCurrencyDefinition> _Currency;
    int _Amount = 0;
    Weak<CurrencyPocket> _pocket;
    bool _listening = false;
};

class EarnCurrencyQuestInstance final : public ACurrencyChangeQuestInstance {
    REFLECTED(EarnCurrencyQuestInstance);

public:
    using ACurrencyChangeQuestInstance::ACurrencyChangeQuestInstance;
    bool TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) override;

protected:
    int Counted(double delta) const override;
};

class SpendCurrencyQuestInstance final : public ACurrencyChangeQuestInstance {
    REFLECTED(SpendCurrencyQuestInstance);

public:
    using ACurrencyChangeQuestInstance::ACurrencyChangeQuestInstance;
    bool TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) override;

protected:
    int Counted(double delta) const override;
};

class EquipGemsQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(EquipGemsQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    int RequiredCount() const override { return _RequiredCount; }
    void SetRequiredCount(int count) override { _RequiredCount = count; }
    int _RequiredCount = 1;
};

/// Distinct gems put into sockets.
class EquipGemsQuestInstance final
    : public ABaseQuestInstance<PrimitiveQuestSaveData<std::vector<GemInstanceReference>>> {
    REFLECTED(EquipGemsQuestInstance);

public:
    EquipGemsQuestInstance() = default;
    explicit EquipGemsQuestInstance(EquipGemsQuestDefinition& definition);
    bool IsCompleted() const override;
    /// 1 for a goal of 0.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnGemEquipped(const EventGemEquipped& event);
    int Count() const { return static_cast<int>(SaveData().CurrentValue().size()); }

    int _RequiredCount = 1;
    bool _listening = false;
};

class LevelUpEquipmentQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(LevelUpEquipmentQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    int RequiredCount() const override { return _RequiredCount; }
    void SetRequiredCount(int count) override { _RequiredCount = count; }
    int _RequiredCount = 5;
};

/// Levels that equipment gains, one by one or by a quick upgrade.
class LevelUpEquipmentQuestInstance final : public ACounterQuestInstance {
    REFLECTED(LevelUpEquipmentQuestInstance);

public:
    LevelUpEquipmentQuestInstance() = default;
    explicit LevelUpEquipmentQuestInstance(LevelUpEquipmentQuestDefinition& definition);
    int Goal() const override { return _RequiredCount; }
    void SetQuestComplete() override;
    bool TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;
    virtual void OnEventEquipmentQuickUpgrade(const EventQuickUpgradeUsed& event);
    virtual void OnEventEquipmentLevelUp(const EventEquipmentLeveledUp& event);

private:
    int _RequiredCount = 5;
    bool _listening = false;
};

/// Days counted, and the last day that was.
class LoginForDaysQuestSaveData final : public AQuestSaveData {
    REFLECTED(LoginForDaysQuestSaveData);

public:
    int Value = 0;
    std::optional<UDateTime> LastLoginDay;
};

class LoginForDaysQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(LoginForDaysQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    int RequiredCount() const override { return _RequiredCount; }
    void SetRequiredCount(int count) override { _RequiredCount = count; }
    DateTimeKind _DateTimeKind = DateTimeKind::Local;
    int _RequiredCount = 0;
    int _PreCompletedCount = 0;
};

/// Days on which the game was played, checked at each return to the game.
class LoginForDaysQuestInstance final : public ABaseQuestInstance<LoginForDaysQuestSaveData>,
                                        public IApplicationPauseHandler {
    REFLECTED(LoginForDaysQuestInstance);

public:
    LoginForDaysQuestInstance() = default;
    explicit LoginForDaysQuestInstance(LoginForDaysQuestDefinition& definition);
    bool IsCompleted() const override { return SaveData().Value >= _RequiredCount; }
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void SetQuestComplete() override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;
    void OnAppPause(bool paused) override;

private:
    void Check();

    DateTimeKind _DateTimeKind = DateTimeKind::Local;
    int _RequiredCount = 0;
    int _PreCompletedCount = 0;  ///< Not saved: a quest read back has 0.
    bool _listening = false;
};

class LogInOnSpecificDayOfWeekQuestDefinition final : public ASingleRewardQuestDefinition {
    REFLECTED(LogInOnSpecificDayOfWeekQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    DateTimeKind _DateTimeKind = DateTimeKind::Unspecified;
    DayOfWeekFlags _RequiredDaysOfWeek = DayOfWeekFlags::None;
};

/// Plays on each of some weekdays.
class LogInOnSpecificDayOfWeekQuestInstance final : public ABaseQuestInstance<PrimitiveQuestSaveData<DayOfWeekFlags>>,
                                                    public IApplicationPauseHandler {
    REFLECTED(LogInOnSpecificDayOfWeekQuestInstance);

public:
    LogInOnSpecificDayOfWeekQuestInstance() = default;
    explicit LogInOnSpecificDayOfWeekQuestInstance(LogInOnSpecificDayOfWeekQuestDefinition& definition);
    bool IsCompleted() const override;
    /// 1 when no day is required.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;
    void OnAppPause(bool paused) override;

private:
    void Check();

    DateTimeKind _DateTimeKind = DateTimeKind::Unspecified;
    DayOfWeekFlags _RequiredDaysOfWeek = DayOfWeekFlags::None;
    bool _listening = false;
};

class SpendRedadUpgradeMaterialsQuestDefinition final : public ASingleRewardQuestDefinition,
                                                        public IRequiredCountQuest {
    REFLECTED(SpendRedadUpgradeMaterialsQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    int RequiredCount() const override { return _AmountToSpend; }
    void SetRequiredCount(int count) override { _AmountToSpend = count; }
    int _AmountToSpend = 100;
};

/// Materials spent on the towers' levels.
class SpendRedadUpgradeMaterialsQuestInstance final : public ACounterQuestInstance {
    REFLECTED(SpendRedadUpgradeMaterialsQuestInstance);

public:
    SpendRedadUpgradeMaterialsQuestInstance() = default;
    explicit SpendRedadUpgradeMaterialsQuestInstance(SpendRedadUpgradeMaterialsQuestDefinition& definition);
    int Goal() const override { return _AmountToSpend; }
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnRedadUpgraded(const EventLoadoutRedadUpgraded& event);

    int _AmountToSpend = 100;
    bool _listening = false;
};

class WatchAdQuestDefinition final : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(WatchAdQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    int RequiredCount() const override { return _AmountToWatch; }
    void SetRequiredCount(int count) override { _AmountToWatch = count; }
    int _AmountToWatch = 5;
};

/// Rewarded videos watched, or skipped with a ticket.
class WatchAdQuestInstance final : public ACounterQuestInstance {
    REFLECTED(WatchAdQuestInstance);

public:
    WatchAdQuestInstance() = default;
    explicit WatchAdQuestInstance(WatchAdQuestDefinition& definition);
    int Goal() const override { return _AmountToWatch; }
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnAdsService(Weak<IAds> ads);
    void OnSkipitsService(Weak<SkipitsManager> skipits);
    void OnVideoWatched(std::string placement, Ref<IAdInfo> info);
    void OnAdSkipped();

    int _AmountToWatch = 5;
    bool _listening = false;
};

}  // namespace Entities
