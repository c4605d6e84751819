/*
 * Feeds the worn great-hall skin's modifiers to the modifier service, registering once the service
 * exists and signalling each skin change.
 */
#include "Entities/Base/Skins/MainBuildingSkinModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(MainBuildingSkinModule, MainBuildingSkinModuleBase) {}

ModifierList MainBuildingSkinModule::GetCurrentModifiers() {
    const Ref<MainBuildingSkinDefinition> skin = SelectedTypedSkin();
    if (!skin) return {};
    ModifierList modifiers;
    for (const Ref<IModifier<>>& modifier : skin->GetAllModifiers()) modifiers.push_back(modifier->GetCopy(this));
    return modifiers;
}

Task<> MainBuildingSkinModule::LoadRoutine() {
    AGame::OnServiceWeak<ModifierManager>({this, &MainBuildingSkinModule::Register});
    co_return;
}

void MainBuildingSkinModule::Register(Weak<ModifierManager> modifiers) {
    // A second call while the service is alive must not add this provider twice.
    if (_modifiers) return;
    _modifiers = modifiers;
    modifiers->AddProvider(this);
    ModifiersUpdatedSignal.Dispatch(*this);
}

void MainBuildingSkinModule::OnSkinChanged() {
    ModifiersUpdatedSignal.Dispatch(*this);
}

void MainBuildingSkinModule::OnDestroy() {
    // The pending callback is cancelled first, so Register cannot be called on a destroyed module.
    // It covers the case where the service never appeared and _modifiers is still null.
    AGame::CancelOnServiceWeak<ModifierManager>({this, &MainBuildingSkinModule::Register});
    if (_modifiers) _modifiers->RemoveProvider(this);
    _modifiers = nullptr;
    MainBuildingSkinModuleBase::OnDestroy();
}

}  // namespace Entities
