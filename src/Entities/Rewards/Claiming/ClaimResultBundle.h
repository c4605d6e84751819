#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"

namespace Entities {

/// A claim's result, to hand back as the result of a window.
class ClaimResultBundle final : public Object {
public:
    explicit ClaimResultBundle(Ref<ClaimResultContext> context) : ClaimContext(std::move(context)) {}

    const Ref<ClaimResultContext> ClaimContext;
};

}  // namespace Entities
