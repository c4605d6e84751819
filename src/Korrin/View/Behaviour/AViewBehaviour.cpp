#include "Korrin/View/Behaviour/AViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AViewBehaviour, ABaseViewBehaviour) {
    FIELD(_LinkType).Alias("_linkType");
    FIELD(_RelinkOnParentChange).Alias("RelinkOnParentChange");
}

REFLECT(ParentViewBehaviour, ABaseParentViewBehaviour) {
    FIELD(_LinkType).Alias("_linkType");
    FIELD(_RelinkOnParentChange).Alias("RelinkOnParentChange");
}

}  // namespace Korrin
