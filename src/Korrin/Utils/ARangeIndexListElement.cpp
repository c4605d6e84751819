/*
 * Exposes the element's index to reflection, named Idx in JSON.
 */
#include "Korrin/Utils/ARangeIndexListElement.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ARangeIndexListElement, Object) {
    FIELD(_Index).Json("Idx");
}

}  // namespace Korrin
