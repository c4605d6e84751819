/*
 * Asks the skip-it service, looked up anew at each call, so the value follows a service that
 * registers or goes later.
 */
#include "Korrin/Skipits/SkipitsEnabledCondition.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Skipits/SkipitsManager.h"

namespace Korrin {

REFLECT(SkipitsEnabledCondition, ABoolCondition) {
    type.JsonName("SkipitsEnabledCond");
}

bool SkipitsEnabledCondition::GetValue() const {
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    return skipits && skipits->SkipitsEnabled();
}

}  // namespace Korrin
