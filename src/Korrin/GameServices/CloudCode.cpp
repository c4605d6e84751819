/*
 * Registers the cloud code and content delivery types with reflection, names the services that
 * cloud code depends on, and looks up entries in the config's override list.
 */
#include "Korrin/GameServices/CloudCode.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/GameServices/GameServicesManager.h"

namespace Korrin {

REFLECT(CloudCodeManager, ABaseServiceManager<>) {}
REFLECT(ContentDeliveryManager, Component) {}
REFLECT(ContentDeliveryRemoteDataProvider, ARemoteDataProvider) {}

REFLECT(ContentDeliveryRemoteDataConfig, EnhancedDataAsset) {
    FIELD(_BucketId);
    FIELD(_EntryOverrides).Json("entryOvr");
    FIELD(_OverrideReleaseBadge).Json("overrideReleaseBadge");
    FIELD(_ReleaseBadgeOverride).Json("releaseBadgeOvr");
}

TypeSet CloudCodeManager::GetDependencies() const {
    TypeSet types;
    types.Add<GameServicesManager, AuthenticationManager>();
    return types;
}

bool ContentDeliveryRemoteDataConfig::IsOverrideActive(const std::string& entry) const {
    // With no list, nothing is overridden. The name must match exactly, case included, and
    // _OverrideReleaseBadge plays no part here.
    return _EntryOverrides && std::ranges::find(*_EntryOverrides, entry) != _EntryOverrides->end();
}

}  // namespace Korrin
