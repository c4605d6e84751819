#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A part of the install tracker's wrapper.
class AInstallTrackerComponent : public Component {
    REFLECTED(AInstallTrackerComponent);

public:
    virtual Task<> Initialize() = 0;
};

/// The install tracker's delivery point for links, as a part of its wrapper. The links themselves go through
/// `InstallTrackerDeepLinking`, which keeps one that comes while nobody listens.
class InstallTrackerDeepLinkingComponent final : public AInstallTrackerComponent {
    REFLECTED(InstallTrackerDeepLinkingComponent);

public:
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
