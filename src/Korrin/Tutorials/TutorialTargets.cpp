/*
 * Registers the types through which steps find scene objects; a TutorialTarget needs its ID, as
 * enabling it adds its object to that ID's list.
 */
#include "Korrin/Tutorials/TutorialTargets.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ATutorialSceneObjectReference, EnhancedDataAsset) {}

REFLECT(TutorialTargetID, ATutorialSceneObjectReference) {}

REFLECT(TutorialTarget, Component) {
    type.Shorthand("ID");
    FIELD(_ID).Required();
    FIELD(_Object);
}

REFLECT(TutorialTargetCondition, ABoolCondition) {
    type.Shorthand("Target");
    FIELD(_Target).Required();
}

}  // namespace Korrin
