#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/View/Screens/ScreenDefinition.h"

namespace Entities {

/// A screen of the navigation bar, which shows the bar and may have to be unlocked.
class NavigationScreenDefinition final : public AssetScreenDefinition {
    REFLECTED(NavigationScreenDefinition);

public:
    /// Never while it has no scene.
    bool IsUnlocked() const;
    /// May be null.
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    const LocalizedString& LockedMessage() const { return _LockedMessage; }

private:
    Ref<IRequirement> _UnlockRequirement;
    LocalizedString _LockedMessage;  ///< Tells the player how to unlock it.
};

}  // namespace Entities
