#pragma once

#include "Korrin/Core/Services/IService.h"

// A service derives from one of the templates here, or from ALoadableServiceManager<T>. T is its registration type:
// its own class, or an interface that it also implements.
//
//     class ITimerManager : public virtual IService { ... };
//     class TimerManager : public AServiceManager<ITimerManager>, public ITimerManager { ... };

namespace Korrin {
inline namespace GlobalManager {

/// A component that knows how to put itself in the root's registry. It leaves the registry when it is destroyed.
class ABaseService : public Component, public virtual IService {
    REFLECTED(ABaseService);

protected:
    virtual ServiceKey RegistrationKey() const = 0;
    virtual void RegisterService();
    virtual void UnregisterService();

    /// Registers this object under a further type.
    template <class T>
    void RegisterServiceAs() {
        RegisterUnder(ServiceKey::Of<T>());
    }
    template <class T>
    void UnregisterServiceAs() {
        UnregisterFrom(ServiceKey::Of<T>());
    }

    void OnDestroy() override { UnregisterService(); }

private:
    void RegisterUnder(ServiceKey key);
    void UnregisterFrom(ServiceKey key);
};

/// A plain service: it registers when it wakes.
template <class T>
class AService : public ABaseService {
protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<T>(); }
    void OnWake() override { RegisterService(); }
};

/// How a manager survives changes of scene.
enum class DestroyProtectionType { None, MoveUnderGlobalManager, KeepAcrossSceneLoads };

/// A service whose content says whether it registers and how it outlives its scene.
class ABaseServiceManager : public ABaseService {
    REFLECTED(ABaseServiceManager);

protected:
    virtual bool ApplyDestroyProtectionOnWake() const = 0;
    /// The manager is ready: registers it, unless it was authored not to.
    virtual void OnLoaded();
    void ApplyDestroyProtectionType();

    void OnWake() override;

private:
    bool _RegInGlobalManager = true;
    DestroyProtectionType _DestroyProtectionType = DestroyProtectionType::None;
};

/// A manager that is ready as soon as it wakes.
template <class T>
class AServiceManager : public ABaseServiceManager {
protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<T>(); }
    bool ApplyDestroyProtectionOnWake() const override { return true; }
    void OnWake() override {
        ABaseServiceManager::OnWake();
        OnLoaded();
    }
};

}  // namespace GlobalManager
}  // namespace Korrin
