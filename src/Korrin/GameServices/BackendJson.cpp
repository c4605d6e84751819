/*
 * Reads members so that a missing one, or one of the wrong kind, gives an empty value instead of
 * an error. Text and Integer look up without testing that they hold an object, so Notifications
 * tests the answer and each element first.
 */
#include "Korrin/GameServices/BackendJson.h"

namespace Korrin::BackendJson {

std::string Text(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    return member && member->IsString() ? member->AsString() : std::string();
}

int64_t Integer(const Json& object, std::string_view name) {
    const Json* member = object.Find(name);
    // A number sent as text, such as "12", reads as 0.
    return member && member->IsInteger() ? member->AsInt64() : 0;
}

std::vector<GameServicesNotification> Notifications(const Json& object) {
    std::vector<GameServicesNotification> notifications;
    const Json* list = object.IsObject() ? object.Find("notifications") : nullptr;
    if (!list || !list->IsArray()) return notifications;
    for (const Json& each : list->Items()) {
        if (!each.IsObject()) continue;
        // Filled by position, so this order must follow that of GameServicesNotification.
        notifications.push_back({Text(each, "id"), Text(each, "caseId"), Text(each, "message"), Text(each, "playerId"),
                                 Text(each, "projectId"), Text(each, "type"), Text(each, "createdAt")});
    }
    return notifications;
}

}  // namespace Korrin::BackendJson
