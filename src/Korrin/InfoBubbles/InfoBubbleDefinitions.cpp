/*
 * Lists the fields of the authored bubble types and of the shared text parameters for reflection;
 * of these only the template is marked as required.
 */
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"

namespace Korrin {

REFLECT(InfoBubbleDefinition, AUniqueDefinition) {
    FIELD(_Template).Required();
    FIELD(_HideAfterTime);
    FIELD(_CloseOnDeselect);
    FIELD(_ShowDuration);
}

REFLECT(SimpleInfoBubbleDefinition, InfoBubbleDefinition) {
    FIELD(_Title);
    FIELD(_Description);
}

REFLECT(UniversalInfoBubbleData, Object) {
    FIELD(_Parameters);
}

}  // namespace Korrin
