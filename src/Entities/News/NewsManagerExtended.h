#pragma once

#include "Entities/Prelude.h"
#include "Korrin/News/NewsManager.h"
#include "Korrin/TaskQueue/QueueableTasks.h"

namespace Korrin {
class GlobalNotificationHolder;
}

namespace Entities {

/// The game's news service: it keeps the menu's badge at the number of news not opened yet.
class NewsManagerExtended final : public NewsManager {
    REFLECTED(NewsManagerExtended);

public:
    void UpdateNumberOfUnreadNews() override;

private:
    Ref<GlobalNotificationHolder> _NewNewsNotifHolder;
};

/// Opens the first popup news that has not been opened, once the menu appears.
class TryOpenNewsPopup final : public AWindowPopupTask {
    REFLECTED(TryOpenNewsPopup);

public:
    Task<> Execute(CancellationToken token) override;

private:
    /// Without one, the news opens in the window that the service picks for it, such as the picture-only one.
    Ref<WindowDefinition> _WindowDefinition;
};

}  // namespace Entities
