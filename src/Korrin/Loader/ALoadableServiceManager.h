#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

/// The part of a loadable manager that does not depend on its registration type.
class ABaseLoadableServiceManager : public ABaseServiceManager<>,
                                    public virtual ILoadable,
                                    public virtual IDependencyOwner {
public:
    Task<> Load(ProgressCallback progress) override;
    TypeSet GetDependencies() const override;

protected:
    virtual Task<> LoadRoutine(ProgressCallback progress) = 0;
    /// True for a manager that calls OnLoaded at a moment of its own.
    virtual bool OnLoadedCalledManually() const { return false; }
    /// `dependencies.Add<ITimerManager, GlobalData>();`
    virtual void PopulateDependencies(TypeSet& dependencies) const {}

    bool ApplyDestroyProtectionOnWake() const override { return false; }
};

/// A manager that the start-up loader brings up. It registers as T when its LoadRoutine has finished.
template <class T>
class ALoadableServiceManager : public ABaseLoadableServiceManager {
protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<T>(); }
};

}  // namespace Korrin
