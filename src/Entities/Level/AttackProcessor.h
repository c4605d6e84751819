#pragma once

#include <stdexcept>

#include "Engine/Core/Box.h"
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
    /// With a processor passed as an object, which must be a boxed one.
    int CompareTo(const Object& other) const {
        const auto* boxed = Cast<Box<AttackProcessor>>(&other);
        if (!boxed) throw std::invalid_argument("Object must be of type AttackProcessor");
        return CompareTo(boxed->Value);
    }
    bool operator==(const AttackProcessor&) const = default;

    Action<AttackProcessingData&> ProcessAction;
    int Priority = 0;
};

}  // namespace Entities
