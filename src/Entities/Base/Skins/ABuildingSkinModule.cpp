/*
 * Guards and announces the changes to one building's skins, whose state lives in the save node
 * that Data() returns. Public calls that take a skin pass through CheckSkin first and only then
 * read or write that node; a change made this way ends in SkinChangedSignal. ApplyDefaultSkin
 * writes to the node it is given and sends no signal.
 */
#include "Entities/Base/Skins/ABuildingSkinModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(ABuildingSkinModule<>, Component) {
    FIELD(_AssociatedBuilding);
    FIELD(_DefaultSkinDefinition);
    FIELD(_AvailableSkins);
}

void ABuildingSkinModule<>::ApplyDefaultSkin(ABaseSkinModuleSaveData& data) {
    if (!_DefaultSkinDefinition) return;
    if (!data.IsSkinUnlocked(_DefaultSkinDefinition.Get())) data.UnlockSkin(_DefaultSkinDefinition);
    // A selection already in the save is kept; the default is worn only when there is none.
    if (!data.SelectedABaseSkin()) data.SetSelectedABaseSkin(_DefaultSkinDefinition);
}

Ref<ABaseSkinDefinition> ABuildingSkinModule<>::SelectedSkin() const {
    const ABaseSkinModuleSaveData* data = Data();
    return data ? data->SelectedABaseSkin() : nullptr;
}

bool ABuildingSkinModule<>::CheckSkin(const ABaseSkinDefinition* skin, std::string_view nullMessage) const {
    if (!skin) {
        Debug::LogError(nullMessage, this);
        return false;
    }
    if (!IsValidSkin(*skin)) {
        Debug::LogError(fmt::format("Skin {} is not valid for this module", skin->UniqueID()), this);
        return false;
    }
    // True promises a non-null Data(), which the callers dereference untested. A module that has
    // not loaded fails here without a log.
    return Data() != nullptr;
}

void ABuildingSkinModule<>::SetSelectedSkin(const Ref<ABaseSkinDefinition>& skin) {
    if (!CheckSkin(skin.Get(), "Cannot set null skin")) return;
    ABaseSkinModuleSaveData& data = *Data();
    if (data.SelectedABaseSkin() == skin) return;
    if (!data.IsSkinUnlocked(skin.Get())) {
        Debug::LogWarning(fmt::format("Skin {} is not unlocked, cannot set as selected", skin->UniqueID()), this);
        return;
    }
    // Stored before the hook and the signal, so both already see the new skin through
    // SelectedSkin().
    data.SetSelectedABaseSkin(skin);
    OnSkinChanged();
    SkinChangedSignal.Dispatch();
}

void ABuildingSkinModule<>::UnlockSkin(const Ref<ABaseSkinDefinition>& skin) {
    if (!CheckSkin(skin.Get(), "Cannot set null skin")) return;
    Data()->UnlockSkin(skin);
    SkinChangedSignal.Dispatch();
}

bool ABuildingSkinModule<>::IsSkinUnlocked(const ABaseSkinDefinition* skin) const {
    return CheckSkin(skin, "Cannot check null skin") && Data()->IsSkinUnlocked(skin);
}

bool ABuildingSkinModule<>::HasSkinAlreadyBeenSelected(const ABaseSkinDefinition* skin) const {
    return CheckSkin(skin, "Cannot check null skin") && Data()->HasAlreadyBeenSelected(skin);
}

bool ABuildingSkinModule<>::ShouldDisplayEquipNotification(const ABaseSkinDefinition* skin) const {
    // A null skin or one of another kind fails the first test and stops there; the second alone
    // would turn its false into true.
    return IsSkinUnlocked(skin) && !HasSkinAlreadyBeenSelected(skin);
}

}  // namespace Entities
