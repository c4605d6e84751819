#pragma once

#include "Engine/Core/Ref.h"
#include "Entities/Prelude.h"

namespace Entities {

class EnemyDefinition;

/// Raised on the global aggregator for each kill.
struct EventEnemyDied {
    Ref<EnemyDefinition> Definition;
};

}  // namespace Entities
