#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/RemoteData/ARemoteDataProvider.h"

namespace Korrin {

/// The backend's cloud code. This game runs none, so the service only takes its place after sign-in.
class CloudCodeManager final : public AServiceManager<CloudCodeManager>, public IDependencyOwner {
    REFLECTED(CloudCodeManager);

public:
    /// The backend, then sign-in.
    TypeSet GetDependencies() const override;
};

/// The backend's content delivery. It delivers nothing in this game.
class ContentDeliveryManager final : public Component {
    REFLECTED(ContentDeliveryManager);
};

/// How remote data would be read from the backend's content delivery.
class ContentDeliveryRemoteDataConfig final : public EnhancedDataAsset {
    REFLECTED(ContentDeliveryRemoteDataConfig);

public:
    const std::string& BucketId() const { return _BucketId; }
    /// The overriding badge when overriding is on, else "latest".
    std::string ReleaseBadge() const { return _OverrideReleaseBadge ? _ReleaseBadgeOverride : "latest"; }
    bool IsOverrideActive(const std::string& entry) const;

private:
    std::string _BucketId;
    std::optional<std::vector<std::string>> _EntryOverrides;
    bool _OverrideReleaseBadge = false;
    std::string _ReleaseBadgeOverride;
};

/// Remote data from the backend's content delivery. It delivers nothing in this game, so it overrides nothing: its
/// load leaves it fetching, with no bundle.
class ContentDeliveryRemoteDataProvider final : public ARemoteDataProvider {
    REFLECTED(ContentDeliveryRemoteDataProvider);
};

}  // namespace Korrin
