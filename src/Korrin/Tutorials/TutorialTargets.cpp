#include "Korrin/Tutorials/TutorialTargets.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ATutorialSceneObjectReference, EnhancedDataAsset) {}

REFLECT(TutorialTargetID, ATutorialSceneObjectReference) {}

REFLECT(TutorialTarget, Component) {
    type.Shorthand("ID");
    FIELD(_ID).Required();
}

}  // namespace Korrin
