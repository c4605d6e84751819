/*
 * Two tutorial steps that talk to the skill service: one checks a forced skill request and hands
 * it over, the other listens for changes to the current skills and passes them to the tutorial's
 * callback until it is cancelled.
 */
#include "Entities/Skills/SkillTutorialSteps.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/Generation/ForcedSkillRequests.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(RequestForcedSkillChoiceTutorialAction, ATutorialAction) {
    FIELD(_ForcedSkillRequest);
}

REFLECT(TutorialWaitUntilSkillChosen, ATutorialWaitUntil) {}

void RequestForcedSkillChoiceTutorialAction::Execute() {
    if (!_ForcedSkillRequest) return;
    if (!_ForcedSkillRequest->IsValid()) {
        return Debug::LogErrorFormat("[{0}] Invalid forced skill request: {1}", TypeName(),
                                     _ForcedSkillRequest->ToString());
    }
    AGame::Service<SkillManager>()->RequestSkill(*_ForcedSkillRequest);
}

void TutorialWaitUntilSkillChosen::RegisterCallback(const Action<>& callback) {
    _callback = callback;
    AGame::Service<SkillManager>()->CurrentSkillsChanged.AddListener(this,
                                                                     &TutorialWaitUntilSkillChosen::OnSkillsChanged);
}

void TutorialWaitUntilSkillChosen::Cancel() {
    _callback = {};
    // Looked up with TryGetService because a step may be cancelled when the skill service is no
    // longer there; then nothing is left to unsubscribe from.
    if (const auto skills = AGame::TryGetService<SkillManager>()) {
        skills->CurrentSkillsChanged.RemoveListener(this, &TutorialWaitUntilSkillChosen::OnSkillsChanged);
    }
}

}  // namespace Entities
