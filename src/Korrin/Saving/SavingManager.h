#pragma once

#include <vector>

#include "Korrin/Prelude.h"

namespace Engine {
class IJsonConverter;
}

namespace Korrin {

class AJsonDataStorageDirty;
class IDataStorageDirty;
enum class SavingTime;

/// When a storage that is to be written within a second becomes due.
struct OneSecondTimerStamp {
    double TimeStamp = 0;  ///< In real seconds since start-up.
    Weak<AJsonDataStorageDirty> DataStorage;
};

/// Writes each dirty storage when its time comes, and every pending one on pause, quit and soft reboot. It takes its
/// turns from the engine, after every component and service has had theirs, so that what they save last is not missed.
class SavingManager final {
public:
    static SavingManager& Instance();

    /// Storages add and remove themselves. Adding one twice keeps one.
    static void AddDataStorage(AJsonDataStorageDirty& storage);
    static void RemoveDataStorage(AJsonDataStorageDirty& storage);

    /// Oldest first.
    const std::vector<Ref<AJsonDataStorageDirty>>& DataStorages() const { return _dataStorages; }
    /// Writes every pending storage and waits for the disk; false when it refused.
    bool SaveAllPending();
    /// Going to the background writes every pending storage; coming back writes nothing.
    void OnApplicationPause(bool paused);
    /// Writes every pending storage, then disposes every storage, the last registered first.
    void OnApplicationQuit();
    /// Writes the defaults over every open storage, for a player who deletes the save. Reboot afterwards.
    void ClearDataStorages();
    /// Makes the storage due a second from now, in place of any earlier stamp of its own.
    void StartOneSecondTimer(AJsonDataStorageDirty& storage);
    static void StopOneSecondTimer(const AJsonDataStorageDirty& storage);
    const std::vector<OneSecondTimerStamp>& OneSecondTimers() const { return _oneSecondTimers; }
    /// What the end of this frame writes, last first.
    const std::vector<Ref<AJsonDataStorageDirty>>& EndOfFrameDataStorages() const { return _endOfFrameDataStorages; }
    /// Whether the end of this frame has anything to write.
    bool EndOfFrameCallbackEnabled() const { return _endOfFrameCallbackEnabled; }
    void SetEndOfFrameCallbackEnabled(bool enabled);
    /// Writes what is due at the end of the frame, and what is due by its timer, as one batch.
    void OnEndOfFrame();
    /// The shared serializer's converters, which every storage writes with.
    static std::vector<Ref<IJsonConverter>>& ConverterCollection();

    ListenerList<AJsonDataStorageDirty&> OnDataStorageAdded;
    ListenerList<AJsonDataStorageDirty&> OnDataStorageRemoved;
    /// Given the manager, and whether the end of the frame now has anything to write.
    ListenerList<SavingManager&, bool> OnEndOfFrameCallbackChange;

private:
    void AddDataStorageInternal(AJsonDataStorageDirty& storage);
    void RemoveDataStorageInternal(AJsonDataStorageDirty& storage);
    /// A storage's saving time moved: it joins or leaves the end-of-frame list and the timers.
    static void OnSavingTimeChanged(IDataStorageDirty& storage, SavingTime previous);
    /// Writes the due storages once; false when none was due.
    bool WriteDueOnce();

    std::vector<Ref<AJsonDataStorageDirty>> _dataStorages;
    std::vector<Ref<AJsonDataStorageDirty>> _endOfFrameDataStorages;
    std::vector<OneSecondTimerStamp> _oneSecondTimers;
    bool _endOfFrameCallbackEnabled = false;
};

}  // namespace Korrin
