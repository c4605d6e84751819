#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

namespace Entities {

/// An authored effect: `{Effect: Effects/Freeze, Data: !FreezeEffectData {Duration: 2}}`.
struct EffectWithData {
    REFLECTED_STRUCT(EffectWithData);

    /// The same effect, and data of equal value.
    bool Equals(const EffectWithData& other) const;
    bool operator==(const EffectWithData& other) const { return Equals(other); }
    /// Agrees with Equals: the effect and the kind of its data, since data compare by value.
    size_t GetHashCode() const;

    const Ref<AEffectTypeDefinition<>>& Effect() const { return _Effect; }
    const Ref<AEffectData>& Data() const { return _Data; }

    Ref<AEffectTypeDefinition<>> _Effect;
    Ref<AEffectData> _Data;  ///< Each application takes a copy.
};

}  // namespace Entities
