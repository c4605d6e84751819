/*
 * Stamps engagement time in whole seconds of UTC Unix time, and has both save-object accessors
 * throw, since the values are kept in variables instead.
 */
#include "Entities/Analytics/EngagementTimeTracker.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Entities {

REFLECT(EngagementTimeTracker, AEngagementTimeTracker) {}

int64_t EngagementTimeTracker::GetCurrentTimestamp() const {
    return Clock::UtcNow().ToUnixSeconds();
}

IEngagementTimeSO* EngagementTimeTracker::Data() const {
    throw Exception("Use variables");
}

IDirtyFlag* EngagementTimeTracker::RootSaveObject() const {
    throw Exception("Use variables");
}

}  // namespace Entities
