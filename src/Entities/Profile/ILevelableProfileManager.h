#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/IService.h"

namespace Entities {

/// The player's level outside the runs, which unlocks towers.
class ILevelableProfileManager : public virtual IService {
public:
    virtual int Level() const = 0;
};

}  // namespace Entities
