#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Entities {

/// Gives the id under which this player's runs are recorded.
class IBrindleUserIDProvider : public virtual IService {
public:
    virtual std::string GetBrindleUserID() const = 0;
};

/// Reads the id from a variable that somebody else fills.
class VariableUserIdProvider : public AService<IBrindleUserIDProvider>, public IBrindleUserIDProvider {
    REFLECTED(VariableUserIdProvider);

public:
    std::string GetBrindleUserID() const override;

protected:
    Ref<AVariable<std::string>> _UserIdVariable;
};

/// Fills the variable with an id that is made once for this installation.
class OfflineBrindleUserIDProvider final : public VariableUserIdProvider {
    REFLECTED(OfflineBrindleUserIDProvider);

public:
    static constexpr std::string_view USER_ID_PLAYER_PREFS_KEY = "BrindleUserID";

private:
    void OnWake() override;
};

}  // namespace Entities
