/*
 * Registers the link type and relink switch for both view classes separately, because the fields
 * come from the AChildView template, which has no registration of its own.
 */
#include "Korrin/View/Behaviour/AViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(AViewBehaviour, ABaseViewBehaviour) {
    FIELD(_LinkType).Alias("_linkType");
    FIELD(_RelinkOnParentChange).Alias("RelinkOnParentChange");
}

REFLECT(ParentViewBehaviour, ABaseParentViewBehaviour) {
    FIELD(_LinkType).Alias("_linkType");
    FIELD(_RelinkOnParentChange).Alias("RelinkOnParentChange");
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
