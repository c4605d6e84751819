#pragma once

#include "Entities/Talents/TalentDefinition.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {

/// Tells a window which talent to offer.
class UpgradeTalentContext final : public Object {
public:
    explicit UpgradeTalentContext(Ref<TalentDefinition> talent) : TalentToUpgrade(std::move(talent)) {}

    const Ref<TalentDefinition> TalentToUpgrade;
};

/// What that window hands back.
class UpgradeTalentReturnContext final : public Object {
public:
    explicit UpgradeTalentReturnContext(Weak<ParentViewBehaviour> view) : ReturnedTalentView(view) {}

    const Weak<ParentViewBehaviour> ReturnedTalentView;
};

}  // namespace Entities
