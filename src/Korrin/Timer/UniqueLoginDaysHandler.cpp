/*
 * Counts a login day when the local date is later than the last one stored. Counting starts once
 * the game has loaded and the timer manager is there; the same check then runs at once and is
 * handed to the midnight watch, for sessions that last past midnight.
 */
#include "Korrin/Timer/UniqueLoginDaysHandler.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Preferences.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Timer/TimerUtils.h"

namespace Korrin {

REFLECT(UniqueLoginDaysHandler, Component) {}

int UniqueLoginDaysHandler::LoginDaysCounter() {
    return Preferences::GetInt(LOGIN_DAYS_COUNTER);
}

int64_t UniqueLoginDaysHandler::LastLoginDate() {
    // A missing or unreadable date reads as 0, so the next check counts a day.
    return Strings::ParseInt64(Preferences::GetString(LAST_LOGIN_DATE)).value_or(0);
}

void UniqueLoginDaysHandler::OnWake() {
    AGame::WhenLoadedPromise().Then(this, &UniqueLoginDaysHandler::OnGameLoaded);
}

void UniqueLoginDaysHandler::OnGameLoaded() {
    AGame::AddOnServiceCallback<ITimerManager>({this, &UniqueLoginDaysHandler::StartCounting});
}

void UniqueLoginDaysHandler::StartCounting() {
    CheckForLogin();
    _midnight->Start(DateTimeKind::Local, {this, &UniqueLoginDaysHandler::CheckForLogin});
}

void UniqueLoginDaysHandler::CheckForLogin() {
    const int64_t today = DateTimeHelper::ToEpochTimeInSeconds(TimerUtils::Today());
    // With 172800 stored, 172800 and 86400 both return here; 259200 counts.
    if (LastLoginDate() >= today) return;
    const int count = Math::SaturatingAdd(LoginDaysCounter(), 1);
    Preferences::SetInt(LOGIN_DAYS_COUNTER, count);
    Preferences::SetString(LAST_LOGIN_DATE, std::to_string(today));
    Preferences::Save();
    AGame::GlobalEventAggregator().Trigger(EventUniqueLoginDaysCounterChanged{count});
}

}  // namespace Korrin
