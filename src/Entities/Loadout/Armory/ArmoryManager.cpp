#include "Entities/Loadout/Armory/ArmoryManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Korrin/Notifications/NotificationHolders.h"

namespace Entities {

REFLECT(ArmoryManager, ALoadableServiceManager) {
    FIELD(_ArmoryNotificationHolder).Required();
}

void ArmoryManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<LoadoutManager>();
}

Task<> ArmoryManager::LoadRoutine(ProgressCallback) {
    for (const Ref<ARedadDefinition<>>& redad : LoadoutManager::AllTowers()) {
        redad->StateChanged().AddListener(this, &ArmoryManager::OnRedadDataChanged);
    }
    UpdateNotification();
    co_return;
}

// Cleared first, then lit again while a tower is new: each change of a tower's record shows the badge afresh.
void ArmoryManager::UpdateNotification() {
    _ArmoryNotificationHolder->SetOwnNotificationsCount(0);
    if (std::ranges::any_of(LoadoutManager::AllTowers(), [](const auto& redad) { return redad->IsNew(); }))
        _ArmoryNotificationHolder->SetOwnNotificationEnabled(true);
}

}  // namespace Entities
