#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/Json.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Reads the members of the backend's answers, where one that is missing or of another kind reads as nothing.
namespace BackendJson {

/// The member's text; empty when it is not text.
std::string Text(const Json& object, std::string_view name);
/// The member's whole number; 0 when it is not one.
int64_t Integer(const Json& object, std::string_view name);
/// The member "notifications" of an answer or of a refusal's error object; none when it has no list.
std::vector<GameServicesNotification> Notifications(const Json& object);

}  // namespace BackendJson

}  // namespace Korrin
