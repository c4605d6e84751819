#pragma once

#include <optional>
#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {

/// The window of one upload that succeeded: from its start, once its data was gathered, to the receipt of its success.
struct SyncData {
    REFLECTED_STRUCT(SyncData);

    SyncData() = default;
    SyncData(DateTime triggered, DateTime completed) : SyncTriggered(triggered), SyncCompleted(completed) {}

    /// Whether the time lies strictly inside the window. The time is compared as it is given: pass UTC.
    bool IsDuringThisSync(DateTime time) const;

    UDateTime SyncTriggered;
    UDateTime SyncCompleted;
};

/// The cloud save's bookkeeping, kept across restarts: when each synchronised save last changed on this device, the
/// window of the last upload of each that succeeded, and the version of the cloud's copy that each is based on. The
/// times are this device's, in UTC.
class CloudSaveSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(CloudSaveSO);

public:
    void TrySetLocalSaveTimestamp(const std::string& saveId);
    /// False, with the minimum date, when the save has no change on record.
    bool TryGetLocalSaveTimestamp(const std::string& saveId, DateTime& time) const;
    void TrySetCloudSaveTriggeredTimestamp(const std::string& saveId, DateTime triggered, DateTime completed);
    /// False, and no window, when no upload of the save is on record.
    bool TryGetCloudSaveTriggeredTimestamp(const std::string& saveId, std::optional<SyncData>& syncData) const;
    /// The version of the cloud's copy that this device's save is based on: the one it read, or the one that its last
    /// upload wrote. Another version in the cloud was written by another device.
    void SetCloudVersion(const std::string& saveId, const std::string& version);
    std::optional<std::string> CloudVersion(const std::string& saveId) const;
    /// Forgets all of it, and is written at once.
    void ClearData();

private:
    std::optional<OrderedMap<std::string, UDateTime>> _localSavesChanged;
    std::optional<OrderedMap<std::string, SyncData>> _cloudSaveTriggered;
    std::optional<OrderedMap<std::string, std::string>> _cloudVersions;
};

/// The persistent variable that holds the cloud save's bookkeeping.
class CloudSaveVariable final : public APersistentVariableDirty<CloudSaveSO> {
    REFLECTED(CloudSaveVariable);
};

}  // namespace Korrin
