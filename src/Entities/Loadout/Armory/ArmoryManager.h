#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {
class GlobalNotificationHolder;
}  // namespace Korrin

namespace Entities {

/// Keeps the armory's badge on while any tower is new.
class ArmoryManager final : public ALoadableServiceManager<ArmoryManager> {
    REFLECTED(ArmoryManager);

public:
    void UpdateNotification();
    void OnRedadDataChanged() { UpdateNotification(); }

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

    Ref<GlobalNotificationHolder> _ArmoryNotificationHolder;
};

}  // namespace Entities
