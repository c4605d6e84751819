#pragma once

#include "Engine/Time/DateTime.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Korrin {

/// A new session has been counted.
struct EventSessionCounterChanged {
    int CurrentSessionNumber = 0;
};

/// Counts play sessions: a stay of at least ten seconds in front, after at least thirty minutes away. The count and the
/// last moment known active are kept in the preferences; the second to fifth sessions are reported as conversions.
class SessionsCounterHandler final : public AAnalyticsModule {
    REFLECTED(SessionsCounterHandler);

public:
    static constexpr std::string_view SESSIONS_COUNTER_KEY = "SessionsCounter";
    static constexpr std::string_view SESSION_TOKEN_KEY = "SessionToken";
    static constexpr double MIN_SESSION_DURATION = 10;        ///< Real seconds.
    static constexpr int64_t MIN_SESSION_INTERVAL = 30 * 60;  ///< Seconds.

    static int SessionsCounter();
    /// Whole seconds since 1970, UTC; 0 when never.
    static int64_t LastKnownSessionActiveTimestamp();
    static void SetLastKnownSessionActiveTimestamp(int64_t seconds);
    static DateTime LastKnownSessionActiveTime() {
        return DateTime::FromUnixSeconds(LastKnownSessionActiveTimestamp());
    }
    static bool IsLastSessionStillActive();

    bool IsSessionActive() const { return _sessionActive; }

private:
    void OnWake() override;
    void RegisterListeners() override;
    void OnApplicationFocus(bool focused) override;
    void CheckForNewSession();
    Task<> PendingStart(CancellationToken token);
    void StartNewSession();
    void ReportConversion(int count);

    std::vector<int> _reportingEligibleValues{2, 3, 4, 5};
    bool _sessionActive = false;
    bool _bound = false;
    std::optional<int> _unreportedConversion;  ///< Counted before the analytics service was there.
    CancellationSource _pendingStart;
};

}  // namespace Korrin
