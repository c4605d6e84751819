/*
 * Runs the installed platform's dependency check as a loading step and keeps its answer.
 * LoadRoutine turns a standard exception from the check into a status and logs any status but
 * Available. It then calls OnLoaded in either case, so an unavailable platform does not hold up
 * loading.
 */
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/AppPlatform/AppPlatformWebDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(AppPlatformCoreManager, ALoadableServiceManager<>) {
    FIELD(_WebGLDefinition);
}

Ref<IAppPlatform>& IAppPlatform::Installed() {
    static EngineLocal<Ref<IAppPlatform>> platform;
    return *platform;
}

Task<> AppPlatformCoreManager::LoadRoutine(ProgressCallback) {
    // A repeated load drops the old answer, so GetDependencyStatus gives UnavailableOther while
    // the new check runs.
    _dependencyStatus.reset();
    try {
        _dependencyStatus = co_await IAppPlatform::Installed()->CheckAndFixDependencies();
        co_await NextFrame();
    } catch (const std::exception&) {
        _dependencyStatus = Korrin::DependencyStatus::UnavailableInvalid;
        OnLoadError(std::current_exception());
    }
    if (_dependencyStatus != Korrin::DependencyStatus::Available) {
        DebugLite::LogErrorFormat("[AppPlatformCore] Could not resolve all AppPlatform dependencies: {0}",
                                  EnumName(GetDependencyStatus()));
    }
    OnLoaded();
}

void AppPlatformCoreManager::OnLoadError(const std::exception_ptr& error) {
    Debug::LogException(error, this);
}

}  // namespace Korrin
