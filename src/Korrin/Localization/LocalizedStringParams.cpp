/*
 * Registers the kinds of parameter with reflection and gives each authored field its short JSON
 * key: k, v or ls.
 */
#include "Korrin/Localization/LocalizedStringParams.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ABaseLocalizedStringParam, Object) {
    FIELD(_Key).Json("k");
}

REFLECT(StringLocalizedStringParam, ABaseLocalizedStringParam) {
    FIELD(_Value).Json("v");
}

REFLECT(TermLocalizedStringParam, ABaseLocalizedStringParam) {
    FIELD(_LocalizedString).Json("ls");
}

}  // namespace Korrin
