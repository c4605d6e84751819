#pragma once

#include <vector>

#include "Korrin/Prelude.h"

namespace Engine {
class IJsonConverter;
}

namespace Korrin {

class AJsonDataStorageDirty;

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
    /// Writes the defaults over every open storage, for a player who deletes the save. Reboot afterwards.
    void ClearDataStorages();
    /// Makes the storage due a second from now, in place of any earlier stamp of its own.
    void StartOneSecondTimer(AJsonDataStorageDirty& storage);
    static void StopOneSecondTimer(const AJsonDataStorageDirty& storage);
    bool IsOneSecondTimerDue(const AJsonDataStorageDirty& storage) const;
    const std::vector<OneSecondTimerStamp>& OneSecondTimers() const { return _oneSecondTimers; }
    /// The shared serializer's converters, which every storage writes with.
    static std::vector<Ref<IJsonConverter>>& ConverterCollection();

    ListenerList<AJsonDataStorageDirty&> OnDataStorageAdded;
    ListenerList<AJsonDataStorageDirty&> OnDataStorageRemoved;

private:
    void AddDataStorageInternal(AJsonDataStorageDirty& storage);
    void RemoveDataStorageInternal(AJsonDataStorageDirty& storage);

    std::vector<Ref<AJsonDataStorageDirty>> _dataStorages;
    std::vector<OneSecondTimerStamp> _oneSecondTimers;
};

}  // namespace Korrin
