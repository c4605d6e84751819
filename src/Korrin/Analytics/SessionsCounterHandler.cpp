/*
 * Decides when a stay in the application becomes a new session, using one stored timestamp of the
 * last known activity. Waking, binding to analytics and gaining focus lead to CheckForNewSession,
 * which either extends the running session or begins a delayed wait that ends in StartNewSession.
 * Losing focus stamps the time for an active session and otherwise cancels the wait. A conversion
 * counted before RegisterListeners is held back and reported from there.
 */
#include "Korrin/Analytics/SessionsCounterHandler.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"

namespace Korrin {

REFLECT(SessionsCounterHandler, AAnalyticsModule) {}

namespace {

int64_t Now() {
    return Clock::UtcNow().ToUnixSeconds();
}

}  // namespace

int SessionsCounterHandler::SessionsCounter() {
    return Preferences::GetInt(SESSIONS_COUNTER_KEY);
}

int64_t SessionsCounterHandler::LastKnownSessionActiveTimestamp() {
    // Text that does not parse becomes 0, which reads as a session that ended long ago.
    return Strings::ParseInt64(Preferences::GetString(SESSION_TOKEN_KEY)).value_or(0);
}

void SessionsCounterHandler::SetLastKnownSessionActiveTimestamp(int64_t seconds) {
    Preferences::SetString(SESSION_TOKEN_KEY, std::to_string(seconds));
    Preferences::Save();
}

bool SessionsCounterHandler::IsLastSessionStillActive() {
    // The limit is inclusive: a stamp of 1000 keeps the session alive up to 2800, and 2801 is too
    // late.
    return Now() <= LastKnownSessionActiveTimestamp() + MIN_SESSION_INTERVAL;
}

void SessionsCounterHandler::OnWake() {
    AAnalyticsModule::OnWake();
    // The first focus of the game comes before the analytics service does.
    if (!_bound) CheckForNewSession();
}

void SessionsCounterHandler::RegisterListeners() {
    _bound = true;
    if (const std::optional<int> count = std::exchange(_unreportedConversion, std::nullopt)) ReportConversion(*count);
    CheckForNewSession();
}

void SessionsCounterHandler::OnApplicationFocus(bool focused) {
    if (focused) return CheckForNewSession();
    if (_sessionActive) return SetLastKnownSessionActiveTimestamp(Now());
    _pendingStart.Cancel();
    // A cancelled source stays cancelled, so the next wait needs a token from a new one.
    _pendingStart = CancellationSource();
}

void SessionsCounterHandler::CheckForNewSession() {
    if (IsLastSessionStillActive()) {
        _sessionActive = true;
        SetLastKnownSessionActiveTimestamp(Now());
        return;
    }
    _sessionActive = false;
    PendingStart(_pendingStart.Token());
}

Task<> SessionsCounterHandler::PendingStart(CancellationToken token) {
    co_await DelayRealtime(MIN_SESSION_DURATION, token);
    // Another start that was waiting has counted this stay already.
    if (IsLastSessionStillActive()) co_return;
    StartNewSession();
}

void SessionsCounterHandler::StartNewSession() {
    const int count = SessionsCounter() + 1;
    Preferences::SetInt(SESSIONS_COUNTER_KEY, count);
    _sessionActive = true;
    // The Save in here comes after the counter was set, so it covers both the count and the stamp.
    SetLastKnownSessionActiveTimestamp(Now());
    if (std::ranges::find(_reportingEligibleValues, count) != _reportingEligibleValues.end()) {
        if (_bound) {
            ReportConversion(count);
        } else {
            _unreportedConversion = count;
        }
    }
    if (AGame::HasInstance()) AGame::GlobalEventAggregator().Trigger(EventSessionCounterChanged{SessionsCounter()});
}

void SessionsCounterHandler::ReportConversion(int count) {
    LogConversionEvent(fmt::format("user_session_{0}", count));
}

}  // namespace Korrin
