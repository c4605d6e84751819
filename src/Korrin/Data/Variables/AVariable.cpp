#include "Korrin/Data/Variables/AVariable.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Reboot.h"

namespace Korrin {

REFLECT(ABaseVariable, EnhancedDataAsset) {}

namespace {
void ClearEveryVariable() {
    for (const Ref<Asset>& asset : Assets::Enabled()) {
        if (const auto variable = Cast<ABaseVariable>(asset)) Guarded([&] { variable->Clear(); }, variable.Get());
    }
}

const RebootMember clearVariables{RebootPhase::SaveDataClear, "AVariable.OnReboot", &ClearEveryVariable};
}  // namespace

void ABaseVariable::OnDisable() {
    EnhancedDataAsset::OnDisable();
    Clear();
}

}  // namespace Korrin
