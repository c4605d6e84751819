#pragma once

#include "Engine/Time/DateTime.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

class PersistentIntVariable;

/// The reported retention day has risen.
struct EventRetentionCounterChanged {
    int CurrentRetention = 0;
};

/// Counts the whole days since the player's account was made, and reports each new count: 1, 3, 5, 7, 14 and 30 also
/// as conversions. The day is kept in a saved variable, or in the preferences without one, and never goes down.
class RetentionManager final : public ALoadableServiceManager<RetentionManager> {
    REFLECTED(RetentionManager);

public:
    static constexpr std::string_view REGISTRATION_DATE_KEY = "RegistrationDate";
    static constexpr std::string_view RETENTION_COUNTER_KEY = "RetentionCounter";
    static constexpr std::string_view RETENTION_EVENT_PREFIX = "user_retention_d";

    /// Whole days from registration to now; a registration a little in the future is day 0.
    static int RetentionDays(DateTime registration, DateTime now);

    int LastReportedRetention() const;
    /// The backend's creation time of the account, or else (signed out) the first start kept on this device. Throws
    /// when the backend is asked and cannot answer.
    Task<DateTime> GetRegistrationDate();
    /// Compares the day now with the one reported, and reports a rise. Throws when the backend cannot tell the
    /// account's creation time; loading and focus then store nothing and ask again at the next focus.
    Task<> UpdateRetention();

    Signal<> RetentionChanged;

    Task<> LoadRoutine(ProgressCallback progress) override;
    /// Sign-in, cloud saves and analytics, for the loader's order.
    void PopulateDependencies(TypeSet& dependencies) const override;

protected:
    void OnApplicationFocus(bool focused) override;

private:
    static DateTime StoredRegistrationDate();
    Task<> UpdateOnFocus();
    void Store(int days);

    Ref<PersistentIntVariable> _ReportedRetentionVariable;
    std::vector<int> _reportingEligibleValues{1, 3, 5, 7, 14, 30};
    bool _loaded = false;
};

/// Compares the reported retention day: `!ReachedRetentionRequirement {ActivationVal: 7}`.
class ReachedRetentionRequirement final : public AIntRequirement {
    REFLECTED(ReachedRetentionRequirement);

public:
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<int> TryGetValue() const override;
    void OnService(const Weak<RetentionManager>& service);
    void OnRetentionChanged() { DispatchStateChanged(); }

    bool _listening = false;
};

}  // namespace Korrin
