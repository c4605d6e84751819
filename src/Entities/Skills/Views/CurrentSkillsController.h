/*
 * Declares a view that keeps a reusable list of skill cards, made from a template under a display
 * root, in step with the run's skills while shown.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {

/// Lists the skills that the run has taken.
class CurrentSkillsController final : public AViewBehaviour {
    REFLECTED(CurrentSkillsController);

    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    void Refresh();

    Weak<SceneObject> _DisplayRoot;
    Ref<SceneObject> _SkillDisplayTemplate;

    DynamicObjectList<SkillDisplay> _skillDisplays;
};

}  // namespace Entities
