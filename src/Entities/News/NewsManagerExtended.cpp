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
    if (!_NewNewsNotifHolder) return;
    const int unread = GetNumberOfNewNews();
    _NewNewsNotifHolder->SetOwnNotificationsCount(unread);
    // The badge counts the news still to read, so reading one takes it down at once; a holder lowers only its count.
    if (_NewNewsNotifHolder->OwnUnseenCount() > unread) _NewNewsNotifHolder->SetOwnUnseenCount(unread);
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
