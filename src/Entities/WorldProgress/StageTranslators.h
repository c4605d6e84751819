#pragma once

#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageGroup.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Entities {

/// Lets saves name stages by id.
class StageDefinitionsTranslator final
    : public ADefinitionsTranslator<AStageDefinition, StageDefinitionsTranslator, CampaignStageDefinition> {
    REFLECTED(StageDefinitionsTranslator);
};

/// Lets saves name stage groups by id.
class StageGroupsTranslator final : public ADefinitionsTranslator<StageGroup, StageGroupsTranslator> {
    REFLECTED(StageGroupsTranslator);
};

}  // namespace Entities
