/*
 * Registers the fields of a skill choice for reflection, some of them under JSON names that differ
 * from the members.
 */
#include "Entities/Skills/SkillChoiceWindowContext.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(SkillChoiceWindowContext, Object) {
    FIELD(_SkillChoiceType).Json("skillChoiceType");
    FIELD(_SkillOptionCount);
    FIELD(_RoundCount).Json("roundCount");
    FIELD(_ChoicesPerRound).Json("choicesPerRound");
    FIELD(_RequireVideoAd).Json("requireAd");
}

}  // namespace Entities
