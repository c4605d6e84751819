#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

Task<> ABaseLoadableServiceManager::Load(ProgressCallback progress) {
    ApplyDestroyProtectionType();
    co_await LoadRoutine(progress);
    if (!OnLoadedCalledManually()) OnLoaded();
}

TypeSet ABaseLoadableServiceManager::GetDependencies() const {
    TypeSet dependencies;
    PopulateDependencies(dependencies);
    return dependencies;
}

}  // namespace Korrin
