#include "Entities/News/NewsManagerExtended.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/News/NewsInstance.h"
#include "Korrin/News/NewsViews.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Entities {

REFLECT(NewsManagerExtended, NewsManager) {
    FIELD(_NewNewsNotifHolder);
}

REFLECT(TryOpenNewsPopup, AWindowPopupTask) {
    type.JsonName("TryOpenNewsPopup");
    FIELD(_WindowDefinition);
}

void NewsManagerExtended::UpdateNumberOfUnreadNews() {
    NewsManager::UpdateNumberOfUnreadNews();
    if (_NewNewsNotifHolder) _NewNewsNotifHolder->SetOwnNotificationsCount(GetNumberOfNewNews());
}

Task<> TryOpenNewsPopup::Execute(CancellationToken token) {
    const Weak<NewsManager> news = AGame::TryGetService<NewsManager>();
    if (!news) co_return;
    const Ref<NewsInstance> popup = news->TryToGetUnopenedPopupNewsInstance();
    // A cancelled queue no longer waits for us: a link may have taken the player elsewhere.
    if (!popup || token.IsCanceled()) co_return;
    if (_WindowDefinition) {
        co_await OpenAndWaitForWindowResult(_WindowDefinition, New<NewsDetailWindowContext>(popup, "NewsPopup", true));
    } else if (const Ref<WindowDetail> window = news->OpenNewsDetailWindow(popup, "NewsPopup", true)) {
        co_await window->WaitForClosed();
    }
}

}  // namespace Entities
