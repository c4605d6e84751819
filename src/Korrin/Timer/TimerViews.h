#pragma once

#include "Engine/Signals/AuthoredEvent.h"
#include "Korrin/StateControls/StatePresets.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline TimeFormatting {
class ATimeFormatter;
}  // namespace Korrin::inline Utils::inline TimeFormatting

namespace Korrin {

class BaseTimerController;

/// A countdown with a look for each state of its timer. Its text is refreshed in real time while the timer runs.
class ATimerView : public AViewBehaviour {
    REFLECTED(ATimerView);

public:
    const BaseStatePreset& IdleStatePreset() const { return _IdleStatePreset; }
    const BaseStatePreset& RunningStatePreset() const { return _RunningStatePreset; }
    const BaseStatePreset& PausedStatePreset() const { return _PausedStatePreset; }
    const BaseStatePreset& ExpiredStatePreset() const { return _ExpiredStatePreset; }
    /// Seconds of real time between refreshes of the text while the timer runs.
    float UpdateFrequency() const { return _UpdateFrequency; }
    /// Between the parts of a span written in a display format.
    const std::string& OptionalDivider() const { return _OptionalDivider; }

    // Each applies its preset.
    virtual void OnTimerIdle() { IdleStatePreset().Apply(); }
    virtual void OnTimerRunning() { RunningStatePreset().Apply(); }
    virtual void OnTimerPaused() { PausedStatePreset().Apply(); }
    virtual void OnTimerExpired() { ExpiredStatePreset().Apply(); }
    /// Writes the time that remains.
    virtual void DoTimeUpdate() = 0;
    virtual std::string FormatTimeSpan(TimeSpan span) const = 0;

protected:
    /// `Undefined` applies no preset.
    void ShowTimerState(TimerState state);
    void ShowTime(TimeSpan span);
    void StopRefreshing() {
        _refreshing.Cancel();
        _isRefreshing = false;
    }

private:
    Task<> RefreshRoutine(CancellationToken token);

    Weak<Text> _TimeText;
    std::string _OptionalDivider;
    float _UpdateFrequency = 0.25f;  ///< Seconds between refreshes.
    BaseStatePreset _IdleStatePreset;
    BaseStatePreset _RunningStatePreset;
    BaseStatePreset _PausedStatePreset;
    BaseStatePreset _ExpiredStatePreset;

    CancellationSource _refreshing;
    bool _isRefreshing = false;
};

/// Shows the timer of an id: `!SimpleTimerView {Timer: DailyShop, TimeText: "#Time", DisplayFormatter: ...}`.
class SimpleTimerView : public ATimerView {
    REFLECTED(SimpleTimerView);

public:
    const std::string& TimerID() const { return _Timer->TimerID(); }
    void SetTimerID(std::string id);
    void DoTimeUpdate() override { ShowTime(_Timer->GetRemainingTimeSpan()); }
    std::string FormatTimeSpan(TimeSpan span) const override;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void UpdateState();

    Ref<TimerHandler> _Timer = New<TimerHandler>();
    Ref<ATimeFormatter> _DisplayFormatter;
    TimeDisplayFormat _LegacyDisplayFormat = TimeDisplayFormat::HighestTwo;  ///< Without a formatter.
};

/// Shows the timer of a controller.
class TimerView : public ATimerView {
    REFLECTED(TimerView);

public:
    const Weak<BaseTimerController>& GetBaseTimerController() const { return _baseTimerController; }
    void SetBaseTimerController(Weak<BaseTimerController> controller);
    TimeDisplayFormat DisplayFormat() const { return _DisplayFormat; }

    /// What content calls before each refresh of the text. An authored call takes no argument, so the controller is
    /// not handed on; the calls read it from the view.
    AuthoredEvent TimeUpdateEvent;

    void DoTimeUpdate() override;
    std::string FormatTimeSpan(TimeSpan span) const override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Follow();
    void Unfollow();
    void UpdateState();

    Weak<BaseTimerController> _baseTimerController;
    TimeDisplayFormat _DisplayFormat = TimeDisplayFormat::HighestTwo;
};

/// Writes the spans that it is given.
class TimeSpanDisplay final : public Component {
    REFLECTED(TimeSpanDisplay);

public:
    void UpdateTime(TimeSpan span) { OverrideText(FormatTimeSpan(span)); }
    std::string FormatTimeSpan(TimeSpan span) const;
    void OverrideText(std::string text);

private:
    Weak<Text> _TimeText;
    Ref<ATimeFormatter> _DisplayFormatter;
    TimeDisplayFormat _LegacyDisplayFormat = TimeDisplayFormat::HighestTwo;  ///< Without a formatter.
    std::string _OptionalDivider;
};

}  // namespace Korrin
