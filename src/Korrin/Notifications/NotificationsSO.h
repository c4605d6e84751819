#pragma once

#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/Utils/SerializableDictionary.h"

namespace Korrin {

/// What the notifications keep across starts: how often the player was asked for permission, and at which count, per
/// request id, and the notification groups' switches with the interactions counted while one was off.
class NotificationsSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(NotificationsSO);

public:
    int GetNumOfInteractions(const std::string& id) const;
    int GetNumOfTimesRequestedPermission(const std::string& id) const;
    int GetLastValueRequestedPermissionAt(const std::string& id) const;
    std::optional<bool> TryGetNotificationGroupState(const std::string& id) const;

    void RecordNumOfInteractions(const std::string& id, int value);
    void RecordNumOfRequestedPermissions(const std::string& id, int value);
    void RecordLastValueRequestedPermissionAt(const std::string& id, int value);
    void SetNotificationGroupState(const std::string& id, bool value);
    /// Forgets everything.
    void ResetNewsHistory();

private:
    SerializableDictionary<std::string, int> _numOfTimesInteractedWithNotGroupSourcePerId;
    SerializableDictionary<std::string, int> _numOfTimesRequestedPermissionPerId;
    SerializableDictionary<std::string, int> _lastValueRequestedForPermissionPerId;
    SerializableDictionary<std::string, bool> _notificationGroupStateByID;
};

class NotificationsDataVariable final : public APersistentVariableDirty<NotificationsSO> {
    REFLECTED(NotificationsDataVariable);
};

}  // namespace Korrin
