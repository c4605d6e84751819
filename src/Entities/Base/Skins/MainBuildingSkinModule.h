#pragma once

#include "Entities/Base/Skins/ABuildingSkinModule.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin::inline Modifiers {
class ModifierManager;
}  // namespace Korrin::inline Modifiers

namespace Entities {

using MainBuildingSkinModuleBase = ABuildingSkinModule<MainBuildingSkinDefinition, MainBuildingSkinModuleSaveData>;

/// The great hall's skins. The worn skin's modifiers and hero power join every battle through the modifier service.
class MainBuildingSkinModule final : public MainBuildingSkinModuleBase, public IModifierProvider {
    REFLECTED(MainBuildingSkinModule);

public:
    static constexpr const char* UNIQUE_ID = "MechSkinModule";

    std::string UniqueID() const override { return UNIQUE_ID; }
    /// Fresh copies of the worn skin's modifiers, naming this module; nothing without a great-hall skin.
    ModifierList GetCurrentModifiers() override;
    /// Registers with the modifier service as soon as there is one, without waiting for it.
    Task<> LoadRoutine() override;
    /// The modifier service swaps the old skin's records for the new one's.
    void OnSkinChanged() override;

private:
    void OnDestroy() override;
    void Register(Weak<ModifierManager> modifiers);

    Weak<ModifierManager> _modifiers;
};

}  // namespace Entities
