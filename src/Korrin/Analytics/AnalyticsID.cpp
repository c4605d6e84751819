/*
 * Ties analytics ids to their saved fields and compares them by text; a definition whose stored id
 * is empty answers with its unique id, while the field itself stays empty.
 */
#include "Korrin/Analytics/AnalyticsID.h"

#include "Engine/Core/Box.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(AnalyticsID) {
    type.Shorthand("ID");
    FIELD(_ID);
}

REFLECT(AAnalyticsDefinition, SavedDefinition) {
    FIELD(_AnalyticsID).Alias("analyticsID");
}

bool AnalyticsID::Equals(const Object* other) const {
    const auto* boxed = dynamic_cast<const Box<AnalyticsID>*>(other);
    return boxed && boxed->Value == *this;
}

AnalyticsID AAnalyticsDefinition::GetAnalyticsID() const {
    return _AnalyticsID.ToString().empty() ? AnalyticsID(UniqueID()) : _AnalyticsID;
}

}  // namespace Korrin
