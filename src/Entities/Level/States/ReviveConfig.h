#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Entities {

/// How often, and how well, a fallen base may come back.
class ReviveConfig final : public EnhancedDataAsset {
    REFLECTED(ReviveConfig);

public:
    bool CanRevive(int revivesUsed) const { return _MaxRevivesCount < 0 || revivesUsed < _MaxRevivesCount; }
    int MaxRevivesCount() const { return _MaxRevivesCount; }
    float ReviveHealthFraction() const { return _ReviveHealthFraction; }

private:
    int _MaxRevivesCount = 1;  ///< -1: no limit.
    float _ReviveHealthFraction = 1;
};

}  // namespace Entities
