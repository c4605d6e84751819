/*
 * Loads the skin modules from one shared save and lets two followers react to them: a requirement
 * that a skin is owned, and a badge for owned skins never worn. Both ask AGame for the manager and
 * hook onto SkinChangedSignal in Connect, the requirement on every live module, the badge on the
 * one for its own building. On the way out each must undo both the service request and the signal
 * hook.
 */
#include "Entities/Base/Skins/BuildingSkinManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(BuildingSkinManager, ALoadableServiceManager) {
    FIELD(_SkinModules);
    FIELD(_BuildingSkinDataVariable).Required();
}

REFLECT(BuildingSkinOwnedRequirement, ABoolRequirement) {
    FIELD(_SkinDefinition).Required();
}

REFLECT(BuildingSkinNotificationModule, ABuildingModule) {}

// --- The service ---

Task<> BuildingSkinManager::LoadRoutine(ProgressCallback) {
    _saveData = &_BuildingSkinDataVariable->Data();
    // Must come before the loop, because the modules take their own nodes out of this save in
    // Load.
    _saveData->Initialize();
    for (const Weak<ABuildingSkinModule<>>& module : _SkinModules) {
        if (module) co_await module->Load(_saveData);
    }
}

void BuildingSkinManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    for (const Weak<ABuildingSkinModule<>>& module : _SkinModules) {
        // A module that is not an IDependencyOwner adds nothing.
        if (const auto* owner = Cast<IDependencyOwner>(module.Get())) dependencies.Add(owner->GetDependencies());
    }
}

void BuildingSkinManager::OnDestroy() {
    // Null when the manager is destroyed before LoadRoutine has run.
    if (_saveData) _saveData->Dispose();
    _saveData = nullptr;
    ALoadableServiceManager::OnDestroy();
}

ABuildingSkinModule<>* BuildingSkinManager::TryGetModuleWithBuilding(const BuildingDefinition& building) const {
    for (const Weak<ABuildingSkinModule<>>& module : _SkinModules) {
        if (module && module->AssociatedBuilding() == &building) return module.Get();
    }
    return nullptr;
}

ABuildingSkinModule<>* BuildingSkinManager::TryGetModuleForSkin(const ABaseSkinDefinition& skin) const {
    for (const Weak<ABuildingSkinModule<>>& module : _SkinModules) {
        // When two modules accept the same skin, the earlier one in the list wins.
        if (module && module->IsValidSkin(skin)) return module.Get();
    }
    return nullptr;
}

// --- Owned requirement ---

bool BuildingSkinOwnedRequirement::GetValue() const {
    const auto skins = AGame::TryGetService<BuildingSkinManager>();
    if (!skins || !_SkinDefinition) return false;
    return std::ranges::any_of(skins->SkinModules(), [this](const Weak<ABuildingSkinModule<>>& module) {
        // The kind is tested first because IsSkinUnlocked logs an error for a skin of another
        // kind, which would otherwise happen for unrelated modules.
        return module && module->IsValidSkin(*_SkinDefinition) && module->IsSkinUnlocked(_SkinDefinition.Get());
    });
}

void BuildingSkinOwnedRequirement::RegisterListeners() {
    AGame::OnServiceWeak<BuildingSkinManager>({this, &BuildingSkinOwnedRequirement::Connect});
}

void BuildingSkinOwnedRequirement::UnregisterListeners() {
    // Must name the same object and method as RegisterListeners.
    AGame::CancelOnServiceWeak<BuildingSkinManager>({this, &BuildingSkinOwnedRequirement::Connect});
    if (const auto skins = AGame::TryGetService<BuildingSkinManager>()) {
        for (const Weak<ABuildingSkinModule<>>& module : skins->SkinModules()) {
            if (module)
                module->SkinChangedSignal.RemoveListener(this, &BuildingSkinOwnedRequirement::DispatchStateChanged);
        }
    }
}

void BuildingSkinOwnedRequirement::Connect(Weak<BuildingSkinManager> skins) {
    for (const Weak<ABuildingSkinModule<>>& module : skins->SkinModules()) {
        if (module) module->SkinChangedSignal.AddListener(this, &BuildingSkinOwnedRequirement::DispatchStateChanged);
    }
    // GetValue is false while there is no service, so the value may differ now although no skin
    // has changed.
    DispatchStateChanged();
}

// --- Notification module ---

void BuildingSkinNotificationModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    // RefreshNotification dispatches only on a difference from this value, so a new start counts
    // as unlit.
    _isNotificationEnabled = false;
    AGame::OnServiceWeak<BuildingSkinManager>({this, &BuildingSkinNotificationModule::Connect});
}

void BuildingSkinNotificationModule::Connect(Weak<BuildingSkinManager> skins) {
    if (!_ownerBuilding) return;
    ABuildingSkinModule<>* module = skins->TryGetModuleWithBuilding(*_ownerBuilding);
    if (!module) return;
    _skinModule = module;
    // Skins may have been unlocked before this point without a signal reaching the badge, so its
    // state is worked out once here.
    RefreshNotification();
    module->SkinChangedSignal.AddListener(this, &BuildingSkinNotificationModule::RefreshNotification);
}

void BuildingSkinNotificationModule::RefreshNotification() {
    const bool enabled = _skinModule && std::ranges::any_of(_skinModule->AvailableSkins(), [this](const auto& skin) {
                             return _skinModule->ShouldDisplayEquipNotification(skin.Get());
                         });
    // Only a flip is announced. With two owned skins never worn, wearing the first leaves the
    // badge lit and sends nothing; wearing the second turns it off and dispatches once.
    if (enabled == _isNotificationEnabled) return;
    _isNotificationEnabled = enabled;
    NotificationStateChanged.Dispatch();
}

void BuildingSkinNotificationModule::Terminate() {
    ABuildingModule::Terminate();
    AGame::CancelOnServiceWeak<BuildingSkinManager>({this, &BuildingSkinNotificationModule::Connect});
    if (_skinModule)
        _skinModule->SkinChangedSignal.RemoveListener(this, &BuildingSkinNotificationModule::RefreshNotification);
    // Cleared last, as the listener above is removed through it.
    _skinModule = nullptr;
}

}  // namespace Entities
