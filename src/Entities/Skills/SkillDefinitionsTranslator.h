#pragma once

#include "Entities/Prelude.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// Lets a run's record name skills by id.
class SkillDefinitionsTranslator final
    : public ADefinitionsTranslator<ASkillDefinition, SkillDefinitionsTranslator, PassiveModifierSkillDefinition> {
    REFLECTED(SkillDefinitionsTranslator);
};

}  // namespace Entities
