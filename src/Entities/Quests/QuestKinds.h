#pragma once

#include "Entities/Level/RunResultType.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Handlers.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Timer/DayOfWeekFlags.h"

namespace Korrin::inline Adverts {
class IAdInfo;
class IAds;
}  // namespace Korrin::inline Adverts

namespace Korrin {
class ABaseCurrencyDefinition;
class CurrencyDefinitionInt;
class CurrencyPocket;
class ICurrencyManager;
struct CurrencyChange;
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

class ACounterQuestDefinition;

/// A quest that listens to one game event on the global aggregator while it is registered, in OnEventTriggered.
template <class TEvent, class TBase>
class AListeningQuestInstance : public TBase {
public:
    using TBase::TBase;

    void RegisterListeners() override {
        TBase::RegisterListeners();
        if (std::exchange(_listening, true)) return;
        AGame::GlobalEventAggregator().Register(this, &AListeningQuestInstance::OnEventTriggered);
    }
    void UnRegisterListeners() override {
        TBase::UnRegisterListeners();
        if (!std::exchange(_listening, false)) return;
        AGame::GlobalEventAggregator().Unregister(this, &AListeningQuestInstance::OnEventTriggered);
    }
    virtual void OnEventTriggered(const TEvent& evt) = 0;

private:
    bool _listening = false;
};

/// A quest whose progress is a number V towards a goal G, which it copies from its definition when it is made and
/// keeps in its save. A goal of 0 is complete from the start.
class ACounterQuestInstance : public ABaseQuestInstance<PrimitiveQuestSaveData<int>> {
    REFLECTED(ACounterQuestInstance);

public:
    ACounterQuestInstance() = default;
    explicit ACounterQuestInstance(ACounterQuestDefinition& definition);
    int Goal() const { return _goal; }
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
    /// The smart-format variable "VALUE" that the kinds whose texts name their goal set to it.
    void SetGoalParameter(LocalizedString& text) const;

    /// Saved under the kind's own name: each kind's reflection names it with QUEST_GOAL.
    int _goal = 0;
};

/// A counting kind's definition: the goal that it copies into each quest. Each kind authors it under a name of its own
/// (`_RequiredCount`, `_AmountToSpend`, …) and reflects it with QUEST_GOAL.
class ACounterQuestDefinition : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(ACounterQuestDefinition);

public:
    int RequiredCount() const final { return _goal; }
    void SetRequiredCount(int count) final { _goal = count; }

protected:
    explicit ACounterQuestDefinition(int goal = 0) : _goal(goal) {}

    int _goal;
};

/// A kind's definition makes its own quest, which it builds from the definition; `DefaultGoal` is the goal of a
/// definition that authors none.
template <class TDefinition, class TInstance, int DefaultGoal, class TBase = ACounterQuestDefinition>
class AQuestKindDefinition : public TBase {
public:
    AQuestKindDefinition() : TBase(DefaultGoal) {}
    Ref<AQuestInstance<>> CreateInstance() override { return New<TInstance>(static_cast<TDefinition&>(*this)); }
};

/// In a kind's REFLECT: its goal, under its authored name. `.Json(…)` gives the name that a quest saves it under.
#define QUEST_GOAL(Name) type.AddField(#Name, &DescribedType::_goal)

// Each kind: its definition, which copies its goal into each quest, and its quest, which keeps that goal.

class CompleteQuestsQuestInstance;

class CompleteQuestsQuestDefinition final
    : public AQuestKindDefinition<CompleteQuestsQuestDefinition, CompleteQuestsQuestInstance, 0> {
    REFLECTED(CompleteQuestsQuestDefinition);

public:
    std::vector<Ref<AQuestCategoryDefinition>> _QuestCategories;
};

/// Counts the quests claimed in its categories.
class CompleteQuestsQuestInstance final : public ACounterQuestInstance {
    REFLECTED(CompleteQuestsQuestInstance);

public:
    CompleteQuestsQuestInstance() = default;
    explicit CompleteQuestsQuestInstance(CompleteQuestsQuestDefinition& definition);
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnQuestClaimed(Ref<AQuestInstance<>> quest, Ref<AQuestCategoryDefinition> category);

    std::vector<Ref<AQuestCategoryDefinition>> _QuestCategories;
};

class CompleteStagesQuestDefinition final : public ASingleRewardQuestDefinition {
    REFLECTED(CompleteStagesQuestDefinition);

public:
    Ref<AQuestInstance<>> CreateInstance() override;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    std::vector<int> _RequiredStageNumbers;
    int _RequiredMinStars = 3;
};

/// Wins on each of some stages, with enough stars.
class CompleteStagesQuestInstance final
    : public AListeningQuestInstance<RunEndedEvent, ABaseQuestInstance<PrimitiveQuestSaveData<std::vector<int>>>> {
    REFLECTED(CompleteStagesQuestInstance);

public:
    CompleteStagesQuestInstance() = default;
    explicit CompleteStagesQuestInstance(CompleteStagesQuestDefinition& definition);
    /// In authored order, each once.
    std::vector<int> DistinctRequiredStages() const;
    /// "VALUE" names the stages this quest was given, which the definition may no longer hold.
    void PopulateLocalizeParams(LocalizedString& text) const override;
    bool IsCompleted() const override;
    /// 1 when no stage is required.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;
    void OnEventTriggered(const RunEndedEvent& evt) override;

private:
    int CountDone() const;

    std::vector<int> _RequiredStageNumbers;
    int _RequiredMinStars = 3;
};

class EarnCurrencyQuestInstance;
class SpendCurrencyQuestInstance;

/// The currency, counted in whole numbers, whose pocket a currency kind watches.
class ACurrencyQuestDefinition : public ACounterQuestDefinition {
    REFLECTED(ACurrencyQuestDefinition);

public:
    using ACounterQuestDefinition::ACounterQuestDefinition;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    Ref<CurrencyDefinitionInt> _CurrencyDefinition;
};

class EarnCurrencyQuestDefinition final
    : public AQuestKindDefinition<EarnCurrencyQuestDefinition, EarnCurrencyQuestInstance, 100,
                                  ACurrencyQuestDefinition> {
    REFLECTED(EarnCurrencyQuestDefinition);
};

class SpendCurrencyQuestDefinition final
    : public AQuestKindDefinition<SpendCurrencyQuestDefinition, SpendCurrencyQuestInstance, 100,
                                  ACurrencyQuestDefinition> {
    REFLECTED(SpendCurrencyQuestDefinition);
};

/// Counts what a pocket gains, or loses.
class ACurrencyChangeQuestInstance : public ACounterQuestInstance {
    REFLECTED(ACurrencyChangeQuestInstance);

public:
    ACurrencyChangeQuestInstance() = default;
    explicit ACurrencyChangeQuestInstance(ACurrencyQuestDefinition& definition);
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;
    bool TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) override;

protected:
    /// The change that counts, or 0.
    virtual int Counted(double delta) const = 0;

private:
    void OnCurrencyService(Weak<ICurrencyManager> currencies);
    void OnCurrencyChange(CurrencyPocket& pocket, CurrencyChange change);

    Ref<CurrencyDefinitionInt> _Currency;
    Weak<CurrencyPocket> _pocket;
    bool _listening = false;
};

class EarnCurrencyQuestInstance final : public ACurrencyChangeQuestInstance {
    REFLECTED(EarnCurrencyQuestInstance);

public:
    using ACurrencyChangeQuestInstance::ACurrencyChangeQuestInstance;

protected:
    int Counted(double delta) const override;
};

class SpendCurrencyQuestInstance final : public ACurrencyChangeQuestInstance {
    REFLECTED(SpendCurrencyQuestInstance);

public:
    using ACurrencyChangeQuestInstance::ACurrencyChangeQuestInstance;

protected:
    int Counted(double delta) const override;
};

class EquipGemsQuestInstance;

class EquipGemsQuestDefinition final
    : public AQuestKindDefinition<EquipGemsQuestDefinition, EquipGemsQuestInstance, 1> {
    REFLECTED(EquipGemsQuestDefinition);
};

/// Distinct gems put into sockets.
class EquipGemsQuestInstance final
    : public AListeningQuestInstance<EventGemEquipped,
                                     ABaseQuestInstance<PrimitiveQuestSaveData<std::vector<GemInstanceReference>>>> {
    REFLECTED(EquipGemsQuestInstance);

public:
    EquipGemsQuestInstance() = default;
    explicit EquipGemsQuestInstance(EquipGemsQuestDefinition& definition);
    bool IsCompleted() const override;
    /// 1 for a goal of 0.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;
    void OnEventTriggered(const EventGemEquipped& evt) override;

private:
    int Count() const { return static_cast<int>(SaveData().CurrentValue().size()); }

    int _RequiredCount = 1;
};

class LevelUpEquipmentQuestInstance;

class LevelUpEquipmentQuestDefinition final
    : public AQuestKindDefinition<LevelUpEquipmentQuestDefinition, LevelUpEquipmentQuestInstance, 5> {
    REFLECTED(LevelUpEquipmentQuestDefinition);
};

/// Levels that equipment gains, one by one or by a quick upgrade.
class LevelUpEquipmentQuestInstance final : public ACounterQuestInstance {
    REFLECTED(LevelUpEquipmentQuestInstance);

public:
    using ACounterQuestInstance::ACounterQuestInstance;
    void SetQuestComplete() override;
    bool TryAddOverflowProgress(IBaseQuestInstance* fromQuest, int overflow) override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;
    virtual void OnEventEquipmentQuickUpgrade(const EventQuickUpgradeUsed& event);
    virtual void OnEventEquipmentLevelUp(const EventEquipmentLeveledUp& event);

private:
    bool _listening = false;
};

/// A quest that looks at the day when it registers and at each return to the game from the background.
template <class TSaveData>
class ALoginQuestInstance : public ABaseQuestInstance<TSaveData>, public IApplicationPauseHandler {
public:
    using ABaseQuestInstance<TSaveData>::ABaseQuestInstance;

    void RegisterListeners() override {
        if (std::exchange(_listening, true)) return;
        AGame::AddApplicationPauseHandler(this);
        Check();
    }
    void UnRegisterListeners() override {
        if (!std::exchange(_listening, false)) return;
        AGame::RemoveApplicationPauseHandler(this);
    }
    void OnAppPause(bool paused) override {
        if (!paused) Check();
    }

protected:
    virtual void Check() = 0;
    bool IsListening() const { return _listening; }

private:
    bool _listening = false;
};

/// Days counted, and the last day that was.
class LoginForDaysQuestSaveData final : public AQuestSaveData {
    REFLECTED(LoginForDaysQuestSaveData);

public:
    int Value = 0;
    std::optional<UDateTime> LastLoginDay;
};

class LoginForDaysQuestInstance;

class LoginForDaysQuestDefinition final
    : public AQuestKindDefinition<LoginForDaysQuestDefinition, LoginForDaysQuestInstance, 0> {
    REFLECTED(LoginForDaysQuestDefinition);

public:
    void PopulateLocalizeParams(LocalizedString& text) const override;
    DateTimeKind _DateTimeKind = DateTimeKind::Local;
    int _PreCompletedCount = 0;
};

/// Days on which the game was played, checked at each return to the game.
class LoginForDaysQuestInstance final : public ALoginQuestInstance<LoginForDaysQuestSaveData> {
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

protected:
    void Check() override;

private:
    DateTimeKind _DateTimeKind = DateTimeKind::Local;
    int _RequiredCount = 0;
    int _PreCompletedCount = 0;  ///< Not saved: a quest read back has 0.
};

class LogInOnSpecificDayOfWeekQuestDefinition final : public ASingleRewardQuestDefinition {
    REFLECTED(LogInOnSpecificDayOfWeekQuestDefinition);

public:
    Ref<AQuestInstance<>> CreateInstance() override;
    DateTimeKind _DateTimeKind = DateTimeKind::Unspecified;
    DayOfWeekFlags _RequiredDaysOfWeek = DayOfWeekFlags::None;
};

/// Plays on each of some weekdays.
class LogInOnSpecificDayOfWeekQuestInstance final : public ALoginQuestInstance<PrimitiveQuestSaveData<DayOfWeekFlags>> {
    REFLECTED(LogInOnSpecificDayOfWeekQuestInstance);

public:
    LogInOnSpecificDayOfWeekQuestInstance() = default;
    explicit LogInOnSpecificDayOfWeekQuestInstance(LogInOnSpecificDayOfWeekQuestDefinition& definition);
    bool IsCompleted() const override;
    /// 1 when no day is required.
    float CurrentProgress() const override;
    std::string GetProgressText() const override;
    void SetQuestComplete() override;

protected:
    void Check() override;

private:
    DateTimeKind _DateTimeKind = DateTimeKind::Unspecified;
    DayOfWeekFlags _RequiredDaysOfWeek = DayOfWeekFlags::None;
};

class WatchAdQuestInstance;

class WatchAdQuestDefinition final : public AQuestKindDefinition<WatchAdQuestDefinition, WatchAdQuestInstance, 5> {
    REFLECTED(WatchAdQuestDefinition);

public:
    void PopulateLocalizeParams(LocalizedString& text) const override;
};

/// Rewarded videos watched, or skipped with a ticket.
class WatchAdQuestInstance final : public ACounterQuestInstance {
    REFLECTED(WatchAdQuestInstance);

public:
    using ACounterQuestInstance::ACounterQuestInstance;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void RegisterListeners() override;
    void UnRegisterListeners() override;

private:
    void OnAdsService(Weak<IAds> ads);
    void OnSkipitsService(Weak<SkipitsManager> skipits);
    void OnVideoWatched(std::string placement, Ref<IAdInfo> info);
    void OnAdSkipped();

    bool _listening = false;
};

}  // namespace Entities
