#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

namespace Entities {

/// An authored effect: `{Effect: Effects/Freeze, Data: !FreezeEffectData {Duration: 2}}`.
struct EffectWithData {
    REFLECTED_STRUCT(EffectWithData);

    bool operator==(const EffectWithData& other) const;

    Ref<AEffectTypeDefinition> Effect;
    Ref<AEffectData> Data;
};

}  // namespace Entities
