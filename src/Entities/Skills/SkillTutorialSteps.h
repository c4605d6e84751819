#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Tutorials/TutorialSteps.h"

namespace Entities {

class AForcedSkillRequest;

/// Puts a certain skill among the options of a coming choice.
class RequestForcedSkillChoiceTutorialAction final : public ATutorialAction {
    REFLECTED(RequestForcedSkillChoiceTutorialAction);

public:
    void Execute() override;

private:
    Ref<AForcedSkillRequest> _ForcedSkillRequest;
};

/// Waits until the run's skills change.
class TutorialWaitUntilSkillChosen final : public ATutorialWaitUntil {
    REFLECTED(TutorialWaitUntilSkillChosen);

public:
    void RegisterCallback(const Action<>& callback) override;
    void Cancel() override;

private:
    void OnSkillsChanged() { _callback(); }

    Action<> _callback;
};

}  // namespace Entities
