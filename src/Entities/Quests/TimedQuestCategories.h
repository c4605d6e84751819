#pragma once

#include "Entities/Prelude.h"
#include "Entities/Quests/QuestCategory.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Korrin {
class ITimerManager;
}

namespace Entities {

/// A category that resets whenever its period timer expires, and then starts the next period at once.
class ATimedQuestCategoryDefinition : public AQuestCategoryDefinition {
    REFLECTED(ATimedQuestCategoryDefinition);

public:
    /// Starts the next period.
    virtual void RestartTimer() = 0;
    void ResetQuests(std::optional<QuestClearingStrategy> clearingStrategy = std::nullopt) override;

    TimeSpan Duration() const { return _Duration; }
    const Ref<TimerHandler>& ExpirationTimer() const { return _ExpirationTimer; }
    /// Its listener on the period timer: an expired period resets it, unless it expired that period itself.
    void OnTimerStateChanged(TimerState state);

protected:
    void InitializeInternal() override;
    void TerminateInternal() override;
    void PlayModeStarted() override;
    /// Expires the running period, which this category does not take for a period's end, and starts one of that
    /// length. A length that is not positive starts none.
    void StartPeriod(TimeSpan length);
    ITimerManager* Timers() const;
    /// False for none, or one of white space only: the category then has no timer at all.
    bool HasTimerID() const;

private:
    UTimeSpan _Duration = TimeSpan::FromDays(1);
    Ref<TimerHandler> _ExpirationTimer;
    bool _AllowNoQuests = false;
    Weak<ITimerManager> _timerManager;
    bool _restartingTimer = false;
    bool _listensToTimer = false;
};

/// Periods of one length counted from a start date, so that every period ends on the same grid.
class PeriodicTimedQuestCategoryDefinition final : public ATimedQuestCategoryDefinition {
    REFLECTED(PeriodicTimedQuestCategoryDefinition);

public:
    void RestartTimer() override;
    DateTime CyclesStartDate() const { return _CyclesStartDate; }

private:
    UDateTime _CyclesStartDate;
};

/// Each period starts at the reset; the very first may have a length of its own.
class RelativeTimedQuestCategoryDefinition final : public ATimedQuestCategoryDefinition {
    REFLECTED(RelativeTimedQuestCategoryDefinition);

public:
    void RestartTimer() override;
    TimeSpan GetDuration(bool isFirstTime) const;

private:
    /// Off: the first period is as long as the others.
    ToggleableField<UTimeSpan> _FirstTimeDurationOverride{TimeSpan::FromDays(1)};
};

/// Saves store categories by id.
class QuestCategoryDefinitionsTranslator final
    : public ADefinitionsTranslator<AQuestCategoryDefinition, QuestCategoryDefinitionsTranslator,
                                    PeriodicTimedQuestCategoryDefinition> {
    REFLECTED(QuestCategoryDefinitionsTranslator);
};

}  // namespace Entities
