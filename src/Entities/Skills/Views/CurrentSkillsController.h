#pragma once

#include "Entities/Prelude.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {

/// Lists the skills that the run has taken.
class CurrentSkillsController final : public AViewBehaviour {
    REFLECTED(CurrentSkillsController);

    void OnShow() override;
    void OnHide() override;
    void Refresh();

    DynamicObjectList<SkillDisplay> _SkillDisplays;
};

}  // namespace Entities
