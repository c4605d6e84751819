#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

template <class T = void>
class ALoadableServiceManager;

/// A manager that the start-up loader brings up: its load applies its destroy protection, runs its LoadRoutine and
/// then registers it. ALoadableServiceManager<T> is one that registers as T.
template <>
class ALoadableServiceManager<void>
    : public ABaseServiceManager<>, public virtual ILoadable, public virtual IDependencyOwner {
    REFLECTED(ALoadableServiceManager);

public:
    Task<> Load(ProgressCallback progress) override;
    /// A new set on every call, filled by PopulateDependencies.
    TypeSet GetDependencies() const override;
    /// True for a manager that calls OnLoaded at a moment of its own.
    virtual bool OnLoadedCalledManually() const { return false; }

protected:
    virtual Task<> LoadRoutine(ProgressCallback progress) = 0;
    /// `dependencies.Add<ITimerManager, GlobalData>();`
    virtual void PopulateDependencies(TypeSet& dependencies) const {}

    bool ApplyDestroyProtectionOnWake() const override { return false; }
};

template <class T>
class ALoadableServiceManager : public ALoadableServiceManager<> {
protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<T>(); }
};

}  // namespace Korrin
