/*
 * Serves timers by id out of one saved TimeManagerSO, which Timers() reaches through _storage.
 * Lookups return the live record, while changes go through the overrides and the private setters,
 * because that store keeps its lists by state and by end. Expiry callbacks sit beside the save in
 * a map of their own. Time is compared in ticks of the device's local clock.
 */
#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/TimeManagerSO.h"

namespace Korrin {

/// Keeps the timers in a save of their own, and the count of login days beside them. Wake it after the global data.
class LocalTimerManager final : public AServiceManager<ITimerManager>, public ITimerManager {
    REFLECTED(LocalTimerManager);

public:
    using ITimerManager::CreateTimer;
    using ITimerManager::IncreaseActiveTimer;

    // Callers test the result for null: TimerPreset reports its success that way.
    Ref<ITimerInfo> CreateTimer(const std::string& id, float seconds, TimerParameter param = {}) override;
    Ref<ITimerInfo> PauseRunningTimer(const std::string& id) override;
    Ref<ITimerInfo> UnpauseTimer(const std::string& id) override;
    // The time may be negative: RemoveTime of the controllers passes its amount with the sign
    // turned.
    bool IncreaseActiveTimer(const std::string& id, TimeSpan time) override;
    bool ChangeActiveTimerDuration(const std::string& id, float seconds) override;
    bool ChangeActiveTimerParam(const std::string& id, TimerParameter param) override;
    bool ExpireRunningTimer(const std::string& id, bool expireImmediately = true) override;
    bool ExpirePausedTimer(const std::string& id, bool unpause = true, bool expireImmediately = true) override;
    void SetAllExpired() override;
    bool RemoveActiveTimer(const std::string& id) override { return Remove(FindActiveRecord(id)); }
    bool RemoveExpiredTimer(const std::string& id) override { return Remove(FindExpiredRecord(id)); }
    void ClearAllExpiredTimers() override { RemoveSilently(GetAllExpiredTimerIDs()); }
    // The ids arrive as a vector of their own, so taking records out of the store does not disturb
    // the walk over them.
    void ClearAllActiveTimers() override { RemoveSilently(GetAllActiveTimerIDs()); }
    void RefreshAll() override;
    bool RefreshTimerInfo(ITimerInfo* info) override;
    std::vector<std::string> GetAllActiveTimerIDs() const override;
    std::vector<std::string> GetAllExpiredTimerIDs() const override;
    // The list comes in by value, so a vector that the caller passes without moving it stays as it
    // was; use the result.
    TimerInfos GetRunningTimersWithPrefix(std::string_view prefix, TimerInfos list = {}) const override;
    TimerInfos GetExpiredTimersWithPrefix(std::string_view prefix, TimerInfos list = {}) const override;
    void AddExpiredTimerListener(const std::string& id, const ExpiredCallback::Action& callback) override;
    // Needs an action equal to the one that was added. MidnightWatch builds it again from the same
    // object and method.
    void RemoveExpiredTimerListener(const std::string& id, const ExpiredCallback::Action& callback) override;
    void Save() override { _storage->Save(); }

    /// Save id of the timer save.
    const std::string& UniqueSaveID() const { return _UniqueSaveID; }
    /// Frames between automatic refreshes: 0 or 1 refresh every frame, a negative value never.
    int UpdateInterval() const { return _UpdateInterval; }
    void SetUpdateInterval(int frames) { _UpdateInterval = frames; }
    // Puts the counter where it would be after a whole interval of frames: at 10 with the default
    // interval.
    void UpdateOnNextFrame() { _frameCounter = UpdateInterval(); }
    // The end itself counts as expired: at ticks 500 a timer that ends at 500 is over, one that
    // ends at 501 is not.
    bool IsTicksExpired(int64_t ticks) const { return GetCurrentLocalTicks() >= ticks; }
    bool IsDateExpired(DateTime date) const { return IsTicksExpired(date.Ticks()); }

private:
    void OnWake() override;
    void OnFrameUpdate() override;
    void OnDestroy() override;

    // Const covers only the pointer: the timers behind it can still be changed. It does not check
    // _storage, so that must be set before a lookup or a save.
    TimeManagerSO& Timers() const { return _storage->Data(); }
    Ref<ITimerInfo> Find(const std::string& id) const override { return Timers().Find(id); }
    // The same lookup as Find, but it keeps the concrete type, whose setters the service needs.
    Ref<TimerInfoSO> FindRecord(const std::string& id) const { return Timers().Find(id); }
    Ref<TimerInfoSO> FindActiveRecord(const std::string& id) const;
    Ref<TimerInfoSO> FindExpiredRecord(const std::string& id) const;
    void ClampToDurations();
    // The end decides a running record's place in its list, so the record must be out of the store
    // while its end changes.
    void SetEnd(TimerInfoSO& timer, DateTime end);
    // Pause ticks above 0 make a record paused and so choose its list; the same rule of taking it
    // out first holds here.
    void SetPauseTicks(TimerInfoSO& timer, int64_t ticks);
    void SaveAndAnnounce(TimerInfoSO& timer, TimerRefreshEvent event = TimerRefreshEvent::Updated);
    bool Remove(const Ref<TimerInfoSO>& timer);
    void RemoveSilently(const std::vector<std::string>& ids);

    std::string _UniqueSaveID = "casy";
    int _UpdateInterval = 10;  ///< Frames between refreshes; negative for none.

    Ref<JsonDataStorageDirty<TimeManagerSO>> _storage;
    // Keyed by timer id and apart from the records, so a callback does not hang on one particular
    // record.
    OrderedMap<std::string, ExpiredCallback> _onExpiredTimerSignalsDict;  ///< Not saved: their owners add them again.
    int _frameCounter = 0;
};

}  // namespace Korrin
