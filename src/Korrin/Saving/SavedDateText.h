#pragma once

#include <optional>
#include <string>

#include "Engine/Time/DateTime.h"
#include "Korrin/Prelude.h"

/// How saved variables write a date: "MM/dd/yyyy HH:mm:ss".
namespace Korrin::SavedDateText {

std::string Write(DateTime time);
/// Takes ISO 8601 too.
std::optional<DateTime> Parse(std::string_view text);

}  // namespace Korrin::SavedDateText
