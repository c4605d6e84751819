#pragma once

#include "Korrin/Timer/ITimerManager.h"

// These hear of an expired timer, also one that ran out while the game was closed, until somebody marks it consumed.

namespace Korrin {

/// Consumes the timer of one id, while it is enabled.
class AConsumeSpecificTimerListener : public Component {
    REFLECTED(AConsumeSpecificTimerListener);

public:
    const std::string& TimerID() const { return _timerID; }
    void SetTimerID(std::string id);

protected:
    virtual void OnConsume(ITimerInfo& timer) = 0;

    void OnFirstFrame() override;
    void OnEnable() override { Follow(); }
    void OnDisable() override;

    Weak<ITimerManager> _timerManager;

private:
    void Follow();
    void OnRefresh(TimerRefreshEvent event, ITimerInfo* timer);

    std::string _timerID;
};

/// Consumes every timer.
class AConsumeTimersListener : public Component {
    REFLECTED(AConsumeTimersListener);

protected:
    virtual void OnConsume(ITimerInfo& timer) = 0;

    void OnFirstFrame() override;

private:
    void OnRefresh(TimerRefreshEvent event, ITimerInfo* timer);
};

}  // namespace Korrin
