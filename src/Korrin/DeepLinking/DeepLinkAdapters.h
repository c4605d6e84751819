#pragma once

#include <typeindex>

#include "Korrin/Core/AGame.h"
#include "Korrin/DeepLinking/DeepLinkData.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {
inline namespace DeepLinking {

/// The operating system's app links. The application installs what its platform has; without it no link arrives.
class IAppLinks : public virtual Object {
public:
    static Ref<IAppLinks>& Installed();

    /// Each link that reaches the running application.
    virtual Signal<DeepLinkData>& LinkActivatedSignal() = 0;
    /// The link that started the application, once; nothing after it has been taken.
    virtual std::optional<DeepLinkData> TakeLaunchLink() = 0;
};

/// One source of links. It raises DeepLinkReceived with each link's parameters.
class ADeepLinkAdapter : public virtual Object {
    REFLECTED(ADeepLinkAdapter);

public:
    Signal<DeepLinkData> DeepLinkReceived;

    /// Starts listening to the source; a link that was waiting for it may be raised inside the call.
    virtual void Initialize() = 0;
    virtual void Terminate() = 0;
    virtual void PopulateDependencies(TypeSet& dependencies) const {}
    virtual std::string GetDisplayName() const = 0;

    /// Two adapters of one kind are the same source.
    bool Equals(const ADeepLinkAdapter& other) const { return typeid(*this) == typeid(other); }
    size_t GetHashCode() const { return std::hash<std::type_index>()(typeid(*this)); }
    std::string ToString() const override { return GetDisplayName(); }
};

/// An adapter whose source is a registered service. A service that is not there gives nothing.
template <class TService>
class AServiceDeepLinkAdapter : public ADeepLinkAdapter {
public:
    void Initialize() override {
        if (const Weak<TService> service = AGame::TryGetService<TService>()) Initialize(*service);
    }
    void Terminate() override {
        if (const Weak<TService> service = AGame::TryGetService<TService>()) Terminate(*service);
    }
    void PopulateDependencies(TypeSet& dependencies) const override {
        ADeepLinkAdapter::PopulateDependencies(dependencies);
        dependencies.template Add<TService>();
    }

protected:
    virtual void Initialize(TService& service) = 0;
    virtual void Terminate(TService& service) = 0;
};

/// The operating system's app links, the link that started the game first.
class SystemDeepLinkAdapter final : public ADeepLinkAdapter {
    REFLECTED(SystemDeepLinkAdapter);

public:
    void Initialize() override;
    void Terminate() override;
    std::string GetDisplayName() const override { return "App links"; }

private:
    void OnLinkActivated(const DeepLinkData& data) { DeepLinkReceived.Dispatch(data); }

    bool _EditorOnly = false;  ///< For trying links out in an editor; a built game has none, so it hears nothing.
};

}  // namespace DeepLinking
}  // namespace Korrin
