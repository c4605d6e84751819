/*
 * Answers whether the shop and its named sections are open, and lets other conditions depend on
 * the shop being open. ShopManager listens to the configured unlock requirement from loading until
 * it is destroyed and turns its changes into UnlockedSignal. ShopUnlockedRequirement asks the
 * manager afresh whenever it is evaluated and passes UnlockedSignal on to its own listeners.
 */
#include "Entities/Shop/ShopManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/RemoteData/RemoteDataManager.h"

namespace Entities {

REFLECT_STRUCT(ShopSectionHandler) {
    FIELD(_SectionName).Json("sectionName");
    FIELD(_IsUnlocked).Json("isUnlocked");
}

REFLECT(ShopConfig, Asset) {
    FIELD(_UnlockRequirement).Json("unlockCond");
    FIELD(_ShopSections).Json("shopSections");
}

REFLECT(ShopManager, ALoadableServiceManager<>) {
    FIELD(_Config).Required();
}

// Data refers to this type by exactly this string, so a changed spelling would no longer match it.
REFLECT(ShopUnlockedRequirement, ABoolRequirement) {
    type.JsonName("ShopUnlckReq");
}

void ShopManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<RemoteDataManager>();
}

Task<> ShopManager::LoadRoutine(ProgressCallback) {
    if (_Config && _Config->UnlockRequirement()) {
        _Config->UnlockRequirement()->StartListening({this, &ShopManager::OnUnlockStateChanged});
        // Set only once a config with a requirement was found, so OnDestroy stops only a listening
        // that was started.
        _listening = true;
    }
    return {};
}

void ShopManager::OnDestroy() {
    if (_listening) _Config->UnlockRequirement()->StopListening({this, &ShopManager::OnUnlockStateChanged});
    _listening = false;
    ALoadableServiceManager::OnDestroy();
}

bool ShopManager::Unlocked() const {
    return !_Config || !_Config->UnlockRequirement() || _Config->UnlockRequirement()->Evaluate();
}

// The match is case-sensitive, and Unlocked() is not consulted: a section can be reported open
// while the shop as a whole is locked.
bool ShopManager::IsSectionUnlocked(std::string_view sectionName) const {
    if (!_Config) return true;
    for (const ShopSectionHandler& handler : _Config->ShopSectionsList()) {
        if (handler._SectionName == sectionName) return handler._IsUnlocked;
    }
    return true;
}

bool ShopUnlockedRequirement::GetValue() const {
    // Evaluated with no game instance, the requirement counts as not met instead of asking for a
    // service.
    const Weak<ShopManager> shop = AGame::HasInstance() ? AGame::TryGetService<ShopManager>() : nullptr;
    return shop && shop->Unlocked();
}

void ShopUnlockedRequirement::RegisterListeners() {
    AGame::OnServiceWeak<ShopManager>({this, &ShopUnlockedRequirement::Connect});
}

void ShopUnlockedRequirement::UnregisterListeners() {
    // Withdraws the pending request, so that a manager arriving later does not connect a
    // requirement that has stopped listening.
    AGame::CancelOnServiceWeak<ShopManager>({this, &ShopUnlockedRequirement::Connect});
    if (const auto shop = AGame::TryGetService<ShopManager>())
        shop->UnlockedSignal.RemoveListener(this, &ShopUnlockedRequirement::DispatchStateChanged);
}

void ShopUnlockedRequirement::Connect(Weak<ShopManager> shop) {
    shop->UnlockedSignal.AddListener(this, &ShopUnlockedRequirement::DispatchStateChanged);
}

}  // namespace Entities
