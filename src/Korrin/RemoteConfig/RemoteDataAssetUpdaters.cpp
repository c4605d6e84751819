#include "Korrin/RemoteConfig/RemoteDataAssetUpdaters.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(ARemoteConfigDataAssetUpdater, EnhancedDataAsset) {}

REFLECT(ABaseRemoteDataAssetUpdater, ARemoteConfigDataAssetUpdater) {
    FIELD(_Configurable);
}

void ABaseRemoteDataAssetUpdater::SetConfigurable(Object* configurable) {
    if (configurable && !Accepts(*configurable))
        throw Exception(fmt::format("{} cannot configure a {}", AssetName(), ShortTypeName(typeid(*configurable))));
    _Configurable = configurable;
    if (auto* target = dynamic_cast<IConfigurable*>(configurable)) target->SetUpdaterReference(*this);
}

void ABaseRemoteDataAssetUpdater::PlayModeStarted() {
    ARemoteConfigDataAssetUpdater::PlayModeStarted();
    if (auto* target = dynamic_cast<IConfigurable*>(_Configurable.Get())) target->SetUpdaterReference(*this);
    _pending = AGame::WhenServiceWeak<RemoteDataManager>();
    _pending->Then(this, &ABaseRemoteDataAssetUpdater::OnServiceReady);
}

void ABaseRemoteDataAssetUpdater::PlayModeEnded() {
    ARemoteConfigDataAssetUpdater::PlayModeEnded();
    if (!_pending) return;
    _pending->RemoveListener(this, &ABaseRemoteDataAssetUpdater::OnServiceReady);
    _pending = nullptr;
}

void ABaseRemoteDataAssetUpdater::OnServiceReady(const Weak<RemoteDataManager>& service) {
    _pending = nullptr;
    if (service) HandleRemoteConfigProviderReady(*service);
}

}  // namespace Korrin
