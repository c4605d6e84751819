#pragma once

#include "Engine/Tasks/Cancellation.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/DirtyFlag.h"

namespace Korrin {

class PersistentLongVariable;

/// Measures how long the player has had the game in front, over all its runs. Times are whole seconds.
class IEngagementTimeTracker : public virtual IService {
public:
    virtual bool IsUserEligibleForTracking() const = 0;
    /// Nothing before the tracker has loaded, and for a user who is not eligible.
    virtual std::optional<int64_t> TotalUserEngagement() const = 0;
    /// When the stretch that is running began; below 1 while none is.
    virtual int64_t TrackingStartTimestamp() const = 0;
    virtual int64_t GetCurrentTimestamp() const = 0;
    /// Whole days since then.
    virtual int GetCurrentRetentionDays() const = 0;
    /// How the kept values are marked for saving.
    virtual DirtyFlag SavingDirtyFlag() const = 0;
    virtual void SetSavingDirtyFlag(DirtyFlag flag) = 0;
};

namespace Engagement {
/// The tracker's total of engaged seconds; nothing without a tracker, or for a player it does not track.
std::optional<int64_t> Time();
}  // namespace Engagement

/// Where a tracker without variables keeps its two values, inside some feature's save.
class IEngagementTimeSO : public virtual Object {
public:
    virtual int64_t RecordedTimeSeconds() const = 0;
    virtual void SetRecordedTimeSeconds(int64_t seconds) = 0;
    virtual int64_t TrackingStartTimestamp() const = 0;
    virtual void SetTrackingStartTimestamp(int64_t timestamp) = 0;
};

/// The tracker's values as part of some feature's save, for a tracker that has no variables.
class EngagementTimeSO final : public IEngagementTimeSO {
    REFLECTED(EngagementTimeSO);

public:
    int64_t RecordedTimeSeconds() const override { return _recordedTimeSeconds; }
    void SetRecordedTimeSeconds(int64_t seconds) override { _recordedTimeSeconds = seconds; }
    int64_t TrackingStartTimestamp() const override { return _trackingStartTimestamp; }
    void SetTrackingStartTimestamp(int64_t timestamp) override { _trackingStartTimestamp = timestamp; }

private:
    int64_t _recordedTimeSeconds = 0;
    int64_t _trackingStartTimestamp = -1;
};

/// Adds the running stretch to the total on every pause and every half minute, so a killed game loses little.
class AEngagementTimeTracker : public ALoadableServiceManager<IEngagementTimeTracker>, public IEngagementTimeTracker {
    REFLECTED(AEngagementTimeTracker);

public:
    std::optional<int64_t> TotalUserEngagement() const override;
    int64_t TrackingStartTimestamp() const override;
    int GetCurrentRetentionDays() const override;
    DirtyFlag SavingDirtyFlag() const override { return _savingDirtyFlag; }
    void SetSavingDirtyFlag(DirtyFlag flag) override { _savingDirtyFlag = flag; }
    /// Once its load routine has run.
    bool IsInitialized() const { return _isInitialized; }

protected:
    virtual float AutoSaveIntervalSeconds() const { return 30; }
    /// Where a value lives if it has no variable, and what saves it then.
    virtual IEngagementTimeSO* Data() const { return nullptr; }
    virtual IDirtyFlag* RootSaveObject() const { return nullptr; }
    virtual void PerformSave();

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnApplicationPause(bool paused) override;

private:
    /// One of the two values in the save object.
    struct Place {
        int64_t (IEngagementTimeSO::*Get)() const;
        void (IEngagementTimeSO::*Set)(int64_t);
    };
    static constexpr Place Recorded{&IEngagementTimeSO::RecordedTimeSeconds,
                                    &IEngagementTimeSO::SetRecordedTimeSeconds};
    static constexpr Place Start{&IEngagementTimeSO::TrackingStartTimestamp,
                                 &IEngagementTimeSO::SetTrackingStartTimestamp};

    int64_t RecordedSeconds() const;
    int64_t RunningSeconds() const;
    int64_t Read(const Ref<PersistentLongVariable>& variable, Place place) const;
    void Write(const Ref<PersistentLongVariable>& variable, Place place, int64_t value, std::string_view neitherSource);
    void SetTrackingStart(int64_t timestamp);
    void StartTracking();
    void Commit(bool continueTracking);
    Task<> AutoSave(CancellationToken token);

    Ref<PersistentLongVariable> _EngagementTimeSecondsVariable;
    Ref<PersistentLongVariable> _TrackingStartTimestampVariable;

    bool _isInitialized = false;
    DirtyFlag _savingDirtyFlag = DirtyFlag::OnEndOfFrame;
    CancellationSource _autoSave;
    bool _autoSaving = false;  ///< At most one auto-save runs: a new stretch keeps the one under way and its rhythm.
};

}  // namespace Korrin
