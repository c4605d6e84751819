#pragma once

#include "Korrin/Timer/ITimerManager.h"

// These hear of an expired timer, also one that ran out while the game was closed, until somebody marks it consumed.

namespace Korrin {

/// Consumes the timer of one id, while it is enabled.
class AConsumeSpecificTimerListener : public Component {
    REFLECTED(AConsumeSpecificTimerListener);

public:
    const std::string& TimerID() const { return _timerID; }
    /// An empty id stops following.
    void SetTimerID(std::string id);
    const Weak<ITimerManager>& TimerManager() const { return _timerManager; }

protected:
    virtual void OnConsume(ITimerInfo& timer) = 0;

    void OnFirstFrame() override;
    void OnEnable() override { Follow(); }
    void OnDisable() override { Unfollow(); }

private:
    void Follow();
    void Unfollow();
    void CheckState();
    void OnRefresh(TimerRefreshEvent event, ITimerInfo* timer);

    std::string _timerID;
    Weak<ITimerManager> _timerManager;
    Ref<ITimerInfo> _currentTimerInfo;  ///< The record of the id, once fetched; forgotten when it is disposed.
};

/// Consumes every timer.
class AConsumeTimersListener : public Component {
    REFLECTED(AConsumeTimersListener);

protected:
    virtual void OnConsume(ITimerInfo& timer) = 0;

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnRefresh(TimerRefreshEvent event, ITimerInfo* timer);

    Weak<ITimerManager> _timerManager;
};

}  // namespace Korrin
