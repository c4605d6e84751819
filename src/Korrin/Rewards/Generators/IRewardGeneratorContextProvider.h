#pragma once

#include "Korrin/Core/Services/IService.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Korrin {

/// Gives the context to features that have none of their own. Without this service they generate with none.
class IRewardGeneratorContextProvider : public virtual IService {
public:
    virtual GeneratorContext GetContext() const = 0;
};

}  // namespace Korrin
