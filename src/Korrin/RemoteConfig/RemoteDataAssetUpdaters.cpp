/*
 * Ties a data asset that feeds remote values to the object it configures, and to the moment the
 * remote-data service appears. Each play start subscribes, the callback hands the service to the
 * derived updater, and the end of play withdraws a subscription that still waits.
 */
#include "Korrin/RemoteConfig/RemoteDataAssetUpdaters.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(ARemoteConfigDataAssetUpdater, EnhancedDataAsset) {}

REFLECT(ARemoteDataAssetUpdater<>, ARemoteConfigDataAssetUpdater) {
    FIELD(_Configurable);
}

void ARemoteDataAssetUpdater<>::SetConfigurable(Object* configurable) {
    // The check comes before the assignment, so a refused object leaves the earlier one in place;
    // null passes and clears it.
    if (configurable && !Accepts(*configurable))
        throw Exception(fmt::format("{} cannot configure a {}", AssetName(), ShortTypeName(typeid(*configurable))));
    _Configurable = configurable;
    if (auto* target = dynamic_cast<IConfigurable*>(configurable)) target->SetUpdaterReference(*this);
}

void ARemoteDataAssetUpdater<>::PlayModeStarted() {
    ARemoteConfigDataAssetUpdater::PlayModeStarted();
    if (auto* target = dynamic_cast<IConfigurable*>(_Configurable.Get())) target->SetUpdaterReference(*this);
    _pending = AGame::WhenServiceWeak<RemoteDataManager>();
    _pending->Then(this, &ARemoteDataAssetUpdater<>::OnServiceReady);
}

void ARemoteDataAssetUpdater<>::PlayModeEnded() {
    ARemoteConfigDataAssetUpdater::PlayModeEnded();
    // Null when the callback has already come, so there is no listener left to remove.
    if (!_pending) return;
    _pending->RemoveListener(this, &ARemoteDataAssetUpdater<>::OnServiceReady);
    _pending = nullptr;
}

void ARemoteDataAssetUpdater<>::OnServiceReady(const Weak<RemoteDataManager>& service) {
    _pending = nullptr;
    if (service) HandleRemoteConfigProviderReady(*service);
}

}  // namespace Korrin
