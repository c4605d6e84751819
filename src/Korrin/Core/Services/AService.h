#pragma once

#include "Korrin/Core/Services/IService.h"

// A service derives from one of the templates here, or from ALoadableServiceManager<T>. T is its registration type:
// its own class, or an interface that it also implements.
//
//     class ITimerManager : public virtual IService { ... };
//     class TimerManager : public AServiceManager<ITimerManager>, public ITimerManager { ... };

namespace Korrin::inline Core::inline GlobalManager {

template <class T = void>
class ABaseService;
template <class T = void>
class ABaseServiceManager;

/// A component that knows how to put itself in the root's registry. It leaves the registry when it is destroyed.
/// ABaseService<T> is one that registers under T.
template <>
class ABaseService<void> : public Component, public virtual IService {
    REFLECTED(ABaseService);

protected:
    virtual ServiceKey RegistrationKey() const = 0;
    virtual void RegisterService();
    virtual void UnregisterService();

    /// Registers this object under a further type, which it must be.
    template <class TService>
    void RegisterService() {
        RegisterUnder(ServiceKey::Of<TService>());
    }
    template <class TService>
    void UnregisterService() {
        UnregisterFrom(ServiceKey::Of<TService>());
    }

    void OnDestroy() override { UnregisterService(); }

private:
    void RegisterUnder(ServiceKey key);
    void UnregisterFrom(ServiceKey key);
};

template <class T>
class ABaseService : public ABaseService<> {
protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<T>(); }
};

/// A plain service: it registers when it wakes.
template <class T>
class AService : public ABaseService<T> {
protected:
    void OnWake() override { this->RegisterService(); }
};

/// How a manager survives changes of scene.
enum class DestroyProtectionType { None, MoveUnderGlobalManager, KeepAcrossSceneLoads };

/// A service whose content says whether it registers and how it outlives its scene. ABaseServiceManager<T> is one that
/// registers under T.
template <>
class ABaseServiceManager<void> : public ABaseService<> {
    REFLECTED(ABaseServiceManager);

public:
    using DestroyProtectionType = GlobalManager::DestroyProtectionType;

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

template <class T>
class ABaseServiceManager : public ABaseServiceManager<> {
protected:
    ServiceKey RegistrationKey() const override { return ServiceKey::Of<T>(); }
};

/// A manager that is ready as soon as it wakes.
template <class T>
class AServiceManager : public ABaseServiceManager<T> {
protected:
    bool ApplyDestroyProtectionOnWake() const override { return true; }
    void OnWake() override {
        ABaseServiceManager<>::OnWake();
        this->OnLoaded();
    }
};

}  // namespace Korrin::inline Core::inline GlobalManager
