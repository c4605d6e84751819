#pragma once

#include "Engine/Signals/AuthoredEvent.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils {

/// Descriptions of authored events, for logs and the authoring tools.
namespace EventExtensions {

/// One entry a call, " Target: Method", joined by ","; a call whose target is missing reads " no target: Method".
std::string GetSummary(const AuthoredEvent& event);

}  // namespace EventExtensions

}  // namespace Korrin::inline Utils
