#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/Services/IService.h"

namespace Entities {

class AvatarDefinition;

/// The player's name.
class IProfileManager : public virtual IService {
public:
    /// Answers with the name as it was stored, or with nothing when it was refused.
    virtual Task<std::optional<std::string>> TryChangeName(std::string newName) = 0;
    /// As stored: "Player" until the player chooses one.
    virtual const std::string& GetName() const = 0;
    /// The chosen name, or until there is one the default in the player's language.
    virtual LocalizedString ShownName() const = 0;
};

/// The picture that the player goes by.
class IAvatarManager : public virtual IService {
public:
    /// With the avatar just chosen.
    Signal<AvatarDefinition&> OnAvatarChanged;
    virtual const Ref<AvatarDefinition>& GetAvatar() const = 0;
    /// False for one that is locked.
    virtual Task<bool> TrySetAvatar(Ref<AvatarDefinition> avatar) = 0;
    virtual std::vector<Ref<AvatarDefinition>> GetAllAvatars() const = 0;
};

}  // namespace Entities
