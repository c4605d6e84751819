#pragma once

#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

class AToggleableBehaviour;

/// Deactivates its object, whenever that appears, unless it has a condition that holds.
class ConditionalDisabler final : public Component {
    REFLECTED(ConditionalDisabler);

public:
    Ref<ICondition> EnabledIfTrue;

private:
    void OnEnable() override { Refresh(); }
    void OnFirstFrame() override { Refresh(); }
    void Refresh();
};

/// Deactivates its object on waking if its condition fails.
class AwakeConditionEnabler final : public Component {
    REFLECTED(AwakeConditionEnabler);

    void OnWake() override;

    Ref<ICondition> _Condition;
};

/// Sets a toggle from a condition on waking.
class AwakeConditionToggle final : public Component {
    REFLECTED(AwakeConditionToggle);

    void OnWake() override;

    Ref<ICondition> _Condition;
    Weak<AToggleableBehaviour> _Toggle;
};

/// Activates or deactivates an object by a condition each time it is shown.
class OnShowConditionEnabler final : public ParentViewBehaviour {
    REFLECTED(OnShowConditionEnabler);

public:
    Ref<ICondition> Condition;
    Weak<SceneObject> ObjectToEnable;

private:
    void OnShow() override;
};

/// Sets a toggle from a condition each time it is shown.
class OnShowConditionToggle final : public ParentViewBehaviour {
    REFLECTED(OnShowConditionToggle);

    void OnShow() override;

    Ref<ICondition> _Condition;
    Weak<AToggleableBehaviour> _Toggle;
};

/// While it is shown, keeps a toggle on exactly when a requirement is met.
class OnShowRequirementToggle final : public AViewBehaviour {
    REFLECTED(OnShowRequirementToggle);

    void OnShow() override;
    void OnHide() override;
    void Refresh();

    Ref<IRequirement> _Requirement;
    Weak<AToggleableBehaviour> _Toggle;

    bool _listening = false;
};

}  // namespace Korrin
