#pragma once

#include <functional>

#include "Engine/Assets/AssetReference.h"
#include "Korrin/DeepLinking/DeepLinkAdapters.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A part of the install tracker's wrapper.
class AInstallTrackerComponent : public Component {
    REFLECTED(AInstallTrackerComponent);

public:
    virtual Task<> Initialize() = 0;
};

/// The install tracker's delivery point for links, as a part of its wrapper. The links are shared by the whole
/// application: one that comes while nobody listens waits for the first listener.
class InstallTrackerDeepLinkingComponent final : public AInstallTrackerComponent {
    REFLECTED(InstallTrackerDeepLinkingComponent);

public:
    using Listener = std::function<void(const DeepLinkData&)>;

    /// Hands it the link that waits, if there is one. Answers an id for RemoveLinkActivated.
    static int AddLinkActivated(Listener listener);
    static void RemoveLinkActivated(int id);
    /// To the listeners, or kept for the first one when there are none.
    static void Deliver(DeepLinkData link);
    /// Hands the kept link, if there is one, to the listeners there are, and forgets it.
    static void DispatchLinkActivated();

    Task<> Initialize() override { co_return; }
};

/// The install tracker's wrapper: its account and its parts. Nothing in this build starts the tracker, so nothing
/// reads them. The developer key is a credential: a release gives it in its own settings, never in the content.
class InstallTrackerManager final : public Component {
    REFLECTED(InstallTrackerManager);

public:
    const std::string& AppID() const { return _AppID; }
    const std::vector<Ref<AInstallTrackerComponent>>& Components() const { return _Components; }

private:
    std::string _DevKey;
    std::string _AppID;
    std::vector<Ref<AInstallTrackerComponent>> _Components;
};

/// The publisher's start-up step. Its template is for a build that carries the publisher's own tools; here the step
/// completes at once.
class PublisherLoader final : public ILoadable {
    REFLECTED(PublisherLoader);

public:
    Task<> Load(ProgressCallback) override { co_return; }

private:
    AssetReference<SceneObject> _PublisherTemplate;
};

}  // namespace Korrin
