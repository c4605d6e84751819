#pragma once

#include <optional>

#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {

class AppPlatformWebDefinition;

/// Whether the device has what the app platform needs. The spellings are the platform's.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The outside service behind analytics and remote configuration.
class IAppPlatform : public virtual Object {
public:
    /// The platform that the application has installed; null when there is none.
    static Ref<IAppPlatform>& Installed();

    virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;
};

/// Checks the app platform once at start-up, and then registers whatever the outcome.
class AppPlatformCoreManager : public ALoadableServiceManager<AppPlatformCoreManager> {
    REFLECTED(AppPlatformCoreManager);

public:
    /// UnavailableOther until the check has answered.
    Korrin::DependencyStatus GetDependencyStatus() const {
        return _dependencyStatus.value_or(Korrin::DependencyStatus::UnavailableOther);
    }
    /// How a web build loads the platform; the phone builds do not read it.
    const Ref<AppPlatformWebDefinition>& WebGLDefinition() const { return _WebGLDefinition; }
    /// Its load routine registers it, whatever the check found.
    bool OnLoadedCalledManually() const override { return true; }

    /// Asks the platform to check and fix what it needs, then registers, whatever the answer.
    Task<> LoadRoutine(ProgressCallback progress) override;

protected:
    virtual void OnLoadError(const std::exception_ptr& error);

private:
    Ref<AppPlatformWebDefinition> _WebGLDefinition;
    std::optional<Korrin::DependencyStatus> _dependencyStatus;  ///< None until the check has answered.
};

}  // namespace Korrin
