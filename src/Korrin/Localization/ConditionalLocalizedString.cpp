/*
 * Binds the text's fields to their content keys; a plain text leaves `_Localize` false.
 */
#include "Korrin/Localization/ConditionalLocalizedString.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(ConditionalLocalizedString) {
    type.Shorthand("Value");
    FIELD(_Localize).Json("Loc");
    FIELD(_Value).Json("Value");
    FIELD(_LocalizedValue).Json("LocValue");
}

}  // namespace Korrin
