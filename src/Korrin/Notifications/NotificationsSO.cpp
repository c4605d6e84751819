/*
 * Holds the notification counters and group switches in four maps keyed by id, and marks the save
 * object dirty after each write. The Record methods store the value they are given, so counting is
 * up to the caller: read 2, then record 3.
 */
#include "Korrin/Notifications/NotificationsSO.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(NotificationsSO, APersistentVariableSaveObjectDirty) {
    FIELD(_numOfTimesInteractedWithNotGroupSourcePerId).Json("numOfTimesInteractedWithNotGroupSourcePerId");
    FIELD(_numOfTimesRequestedPermissionPerId).Json("numOfTimesRequestedPermissionPerId");
    FIELD(_lastValueRequestedForPermissionPerId).Json("lastValueRequestedForPermissionPerId");
    FIELD(_notificationGroupStateByID).Json("notificationGroupStateByID");
}

REFLECT(NotificationsDataVariable, APersistentVariableDirty) {}

namespace {

int ValueOrZero(const SerializableDictionary<std::string, int>& map, const std::string& id) {
    const auto found = map.find(id);
    // An id without an entry reads as 0, the same as a stored 0. Using find keeps a read from
    // adding an entry, which operator[] would do.
    return found == map.end() ? 0 : found->second;
}

}  // namespace

int NotificationsSO::GetNumOfInteractions(const std::string& id) const {
    return ValueOrZero(_numOfTimesInteractedWithNotGroupSourcePerId, id);
}

int NotificationsSO::GetNumOfTimesRequestedPermission(const std::string& id) const {
    return ValueOrZero(_numOfTimesRequestedPermissionPerId, id);
}

int NotificationsSO::GetLastValueRequestedPermissionAt(const std::string& id) const {
    return ValueOrZero(_lastValueRequestedForPermissionPerId, id);
}

// Unlike the counters, absence is kept apart from a value: nullopt means that no state is stored
// for the group, while false means that it was set to off.
std::optional<bool> NotificationsSO::TryGetNotificationGroupState(const std::string& id) const {
    const auto found = _notificationGroupStateByID.find(id);
    if (found == _notificationGroupStateByID.end()) return std::nullopt;
    return found->second;
}

void NotificationsSO::RecordNumOfInteractions(const std::string& id, int value) {
    _numOfTimesInteractedWithNotGroupSourcePerId[id] = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void NotificationsSO::RecordNumOfRequestedPermissions(const std::string& id, int value) {
    _numOfTimesRequestedPermissionPerId[id] = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void NotificationsSO::RecordLastValueRequestedPermissionAt(const std::string& id, int value) {
    _lastValueRequestedForPermissionPerId[id] = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void NotificationsSO::SetNotificationGroupState(const std::string& id, bool value) {
    _notificationGroupStateByID[id] = value;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void NotificationsSO::ResetNewsHistory() {
    _numOfTimesInteractedWithNotGroupSourcePerId = {};
    _numOfTimesRequestedPermissionPerId = {};
    _lastValueRequestedForPermissionPerId = {};
    _notificationGroupStateByID = {};
    // One mark after all four maps are emptied covers them together; without it the reset might
    // not reach the save.
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Korrin
