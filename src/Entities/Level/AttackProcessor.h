#pragma once

#include "Entities/Prelude.h"

namespace Entities {

struct AttackProcessingData;

/// Takes part in attacks before their damage is dealt. Lower priorities run first.
struct AttackProcessor {
    int CompareTo(const AttackProcessor& other) const {
        return (Priority > other.Priority) - (Priority < other.Priority);
    }
    /// Any processor is greater than none.
    int CompareTo(const AttackProcessor* other) const { return other ? CompareTo(*other) : 1; }
    bool operator==(const AttackProcessor&) const = default;

    Action<AttackProcessingData&> ProcessAction;
    int Priority = 0;
};

}  // namespace Entities
