#include "Korrin/Analytics/AnalyticsID.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(AnalyticsID) {
    type.Shorthand("ID");
    FIELD(_ID);
}

REFLECT(AAnalyticsDefinition, SavedDefinition) {
    FIELD(_AnalyticsID).Alias("analyticsID");
}

AnalyticsID AAnalyticsDefinition::GetAnalyticsID() const {
    return _AnalyticsID.ToString().empty() ? AnalyticsID(UniqueID()) : _AnalyticsID;
}

}  // namespace Korrin
