#pragma once

#include "Korrin/Timer/MidnightWatch.h"

namespace Korrin {

/// One more day has been counted.
struct EventUniqueLoginDaysCounterChanged {
    int CurrentUniqueLoginDaysCount = 0;
};

/// Counts the local days on which the game has been played, in the device's preferences. A clock that is set back
/// counts no day twice.
class UniqueLoginDaysHandler final : public Component {
    REFLECTED(UniqueLoginDaysHandler);

public:
    static constexpr std::string_view LOGIN_DAYS_COUNTER = "LoginDaysCounter";
    static constexpr std::string_view LAST_LOGIN_DATE = "LastLoginDate";

    static int LoginDaysCounter();
    /// The local midnight of the last counted day, in seconds since 1970.
    static int64_t LastLoginDate();

private:
    void OnWake() override;
    void OnDestroy() override { _midnight->Stop(); }
    void OnGameLoaded();
    void StartCounting();
    void CheckForLogin();

    Ref<MidnightWatch> _midnight = New<MidnightWatch>();
};

}  // namespace Korrin
