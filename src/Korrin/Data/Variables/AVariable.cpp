/*
 * Clears variables on a soft reboot and whenever one is disabled, both through the virtual Clear,
 * so that a derived variable also drops its own listeners and resets its value.
 */
#include "Korrin/Data/Variables/AVariable.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Reboot.h"

namespace Korrin {

REFLECT(AVariable<>, EnhancedDataAsset) {}

const RebootMember AVariable<>::clearOnReboot{RebootPhase::SaveDataClear, "AVariable.OnReboot", &AVariable<>::OnReboot};

void AVariable<>::OnReboot() {
    for (const Ref<Asset>& asset : Assets::Enabled()) {
        // Enabled assets of other kinds fail the cast and are skipped.
        if (const auto variable = Cast<AVariable<>>(asset)) Guarded([&] { variable->Clear(); }, variable.Get());
    }
}

void AVariable<>::OnDisable() {
    EnhancedDataAsset::OnDisable();
    Clear();
}

}  // namespace Korrin
