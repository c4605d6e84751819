/*
 * Restarts play on the enabled data assets during a reboot, ending it for all of them before a
 * frame passes and any starts again.
 */
#include "Korrin/Core/EnhancedDataAsset.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Reboot.h"

namespace Korrin {

REFLECT(EnhancedDataAsset, Asset) {}

const RebootMember EnhancedDataAsset::restartOnReboot{1000, "EnhancedDataAsset.OnReboot", &EnhancedDataAsset::OnReboot};

Task<> EnhancedDataAsset::OnReboot() {
    // Both loops use this one list, so each asset that is ended is also started, whatever gets
    // enabled in between.
    std::vector<Ref<EnhancedDataAsset>> assets;
    for (const Ref<Asset>& enabled : Assets::Enabled()) {
        if (auto asset = Cast<EnhancedDataAsset>(enabled)) assets.push_back(std::move(asset));
    }
    for (const auto& asset : assets) Guarded([&] { asset->PlayModeEnded(); }, asset.Get());
    co_await NextFrame();
    for (const auto& asset : assets) Guarded([&] { asset->PlayModeStarted(); }, asset.Get());
}

}  // namespace Korrin
