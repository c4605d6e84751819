#include "Korrin/Analytics/EngagementTime.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/TimeSpan.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Korrin {

/// Compares the tracker's retention days.
class RetentionDaysCondition final : public AIntCondition {
    REFLECTED(RetentionDaysCondition);

    std::optional<int> TryGetValue() const override {
        const auto tracker = AGame::Service<IEngagementTimeTracker>();
        return tracker ? std::optional(tracker->GetCurrentRetentionDays()) : std::nullopt;
    }
};

/// Compares the time that the player has spent in the game.
class TotalEngagementTimeCondition final : public AComparingCondition<TimeSpan> {
    REFLECTED(TotalEngagementTimeCondition);

    TimeSpan ActivationValue() const override { return _Time; }
    std::optional<TimeSpan> TryGetValue() const override {
        if (!AGame::Service<IEngagementTimeTracker>()) return std::nullopt;
        return TimeSpan::FromSeconds(static_cast<double>(Engagement::Time().value_or(0)));
    }

    TimeSpan _Time;
};

REFLECT(RetentionDaysCondition, AIntCondition) {}

REFLECT(TotalEngagementTimeCondition, AComparingCondition<TimeSpan>) {
    type.FormerName("EngagementTimeCondition");
    FIELD(_Time).Json("Time");
}

REFLECT(EngagementTimeSO, Object) {
    FIELD(_recordedTimeSeconds).Json("rec");
    FIELD(_trackingStartTimestamp).Json("s");
}

REFLECT(AEngagementTimeTracker, ALoadableServiceManager<>) {
    FIELD(_EngagementTimeSecondsVariable);
    FIELD(_TrackingStartTimestampVariable);
}

std::optional<int64_t> Engagement::Time() {
    // Looked up until there is one; a reboot's new tracker is found again.
    static EngineLocal<Weak<IEngagementTimeTracker>> tracker;
    if (!*tracker) *tracker = AGame::Service<IEngagementTimeTracker>();
    return *tracker ? (*tracker)->TotalUserEngagement() : std::nullopt;
}

std::optional<int64_t> AEngagementTimeTracker::TotalUserEngagement() const {
    if (!_isInitialized || !IsUserEligibleForTracking()) return std::nullopt;
    return Math::WrappingAdd(RecordedSeconds(), RunningSeconds());
}

int64_t AEngagementTimeTracker::TrackingStartTimestamp() const {
    return Read(_TrackingStartTimestampVariable, Start);
}

int AEngagementTimeTracker::GetCurrentRetentionDays() const {
    return TimeSpan::FromSeconds(static_cast<double>(RunningSeconds())).Days();
}

int64_t AEngagementTimeTracker::RecordedSeconds() const {
    return Read(_EngagementTimeSecondsVariable, Recorded);
}

// Never negative, though the clock be set back.
int64_t AEngagementTimeTracker::RunningSeconds() const {
    const int64_t start = TrackingStartTimestamp();
    return start < 1 ? 0 : std::max<int64_t>(0, GetCurrentTimestamp() - start);
}

int64_t AEngagementTimeTracker::Read(const Ref<PersistentLongVariable>& variable, Place place) const {
    if (variable) return variable->GetValue();
    return Data() ? (Data()->*place.Get)() : 0;
}

void AEngagementTimeTracker::Write(const Ref<PersistentLongVariable>& variable, Place place, int64_t value,
                                   std::string_view neitherSource) {
    if (variable) return variable->SetValue(value);
    if (!Data()) return Debug::LogError("[" + TypeName() + std::string(neitherSource));
    (Data()->*place.Set)(value);
}

void AEngagementTimeTracker::SetTrackingStart(int64_t timestamp) {
    Write(_TrackingStartTimestampVariable, Start, timestamp,
          "] _TrackingStartTimestampVariable and Data are both null!");
    PerformSave();
}

void AEngagementTimeTracker::PerformSave() {
    if (_EngagementTimeSecondsVariable && _EngagementTimeSecondsVariable->IsValueValid())
        _EngagementTimeSecondsVariable->SetDirty(SavingDirtyFlag());
    if (_TrackingStartTimestampVariable) _TrackingStartTimestampVariable->SetDirty(SavingDirtyFlag());
    if (_EngagementTimeSecondsVariable && _TrackingStartTimestampVariable) return;
    if (IDirtyFlag* root = RootSaveObject()) root->SetDirty(SavingDirtyFlag());
}

Task<> AEngagementTimeTracker::LoadRoutine(ProgressCallback) {
    _isInitialized = true;
    if (IsUserEligibleForTracking()) StartTracking();
    return {};
}

void AEngagementTimeTracker::PopulateDependencies(TypeSet& dependencies) const {
    dependencies.Add<GlobalData>();
}

void AEngagementTimeTracker::OnApplicationPause(bool paused) {
    if (!_isInitialized || !IsUserEligibleForTracking()) return;
    paused ? Commit(false) : StartTracking();
}

void AEngagementTimeTracker::StartTracking() {
    SetTrackingStart(GetCurrentTimestamp());
    if (std::exchange(_autoSaving, true)) return;
    AutoSave(_autoSave.Restart(DestroyToken()));
}

// One reading of the clock ends the stretch and starts the next, so that no second falls between them.
void AEngagementTimeTracker::Commit(bool continueTracking) {
    const int64_t now = GetCurrentTimestamp();
    const int64_t start = TrackingStartTimestamp();
    if (start >= 1 && now - start > 0) {
        Write(_EngagementTimeSecondsVariable, Recorded, Math::WrappingAdd(RecordedSeconds(), now - start),
              "] _EngagementTimeSecondsVariable and Data are both null!");
    }
    SetTrackingStart(continueTracking ? now : -1);
    if (continueTracking) return;
    _autoSave.Cancel();
    _autoSaving = false;
}

Task<> AEngagementTimeTracker::AutoSave(CancellationToken token) {
    const float interval = AutoSaveIntervalSeconds();
    while (true) {
        co_await DelayRealtime(interval, token);
        // Only a stretch that runs has time to move into the total.
        if (TrackingStartTimestamp() > 0) Commit(true);
    }
}

}  // namespace Korrin
