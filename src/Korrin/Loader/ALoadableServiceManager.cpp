/*
 * Brings a manager up in a fixed order: protection first, then its own routine, and registration
 * last, so nobody finds it half loaded.
 */
#include "Korrin/Loader/ALoadableServiceManager.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ALoadableServiceManager<>, ABaseServiceManager<>) {}

Task<> ALoadableServiceManager<>::Load(ProgressCallback progress) {
    ApplyDestroyProtectionType();
    co_await LoadRoutine(progress);
    if (!OnLoadedCalledManually()) OnLoaded();
}

TypeSet ALoadableServiceManager<>::GetDependencies() const {
    TypeSet dependencies;
    PopulateDependencies(dependencies);
    return dependencies;
}

}  // namespace Korrin
