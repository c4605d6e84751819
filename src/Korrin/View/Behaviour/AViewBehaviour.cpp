#include "Korrin/View/Behaviour/AViewBehaviour.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AViewBehaviour, ABaseViewBehaviour) {
    FIELD(_LinkType);
    FIELD(_RelinkOnParentChange);
}

REFLECT(ParentViewBehaviour, ABaseParentViewBehaviour) {
    FIELD(_LinkType);
    FIELD(_RelinkOnParentChange);
}

}  // namespace Korrin
