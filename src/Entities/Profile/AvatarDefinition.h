#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

/// A picture for the profile. It is the player's from the start, once a requirement is met, or as a reward.
class AvatarDefinition final : public SavedDefinition {
    REFLECTED(AvatarDefinition);

public:
    const VisualPresetBundle& Visuals() const { return _Visuals; }
    bool UnlockedByDefault() const { return _UnlockedByDefault; }
    /// May be null.
    Ref<IRequirement> AutoUnlockRequirement() const { return _UnlockedByDefault ? nullptr : _AutoUnlockRequirement; }

private:
    VisualPresetBundle _Visuals;
    bool _UnlockedByDefault = true;
    Ref<IRequirement> _AutoUnlockRequirement;
};

/// All avatars, in the order in which the player is shown them.
class AvatarDefinitionTranslator final : public ADefinitionsTranslator<AvatarDefinition, AvatarDefinitionTranslator> {
    REFLECTED(AvatarDefinitionTranslator);
};

}  // namespace Entities
