#include "Entities/Global/SaveNotices.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CustomUI/InGameNotifications/InGameNotificationManager.h"
#include "Korrin/Saving/SaveHealth.h"

namespace Entities {

REFLECT(SaveNotices, Component) {
    FIELD(_Restored).Required();
    FIELD(_LeftOut).Required();
    FIELD(_Refused).Required();
}

void SaveNotices::OnFrameUpdate() {
    using SaveHealth::Problem;
    // Until the game has loaded there is nobody to show a toast, and the saves are still being read.
    if (!AGame::IsLoaded() || !AGame::TryGetService<IInGameNotificationManager>()) return;
    // Something left out is the worse news, and covers what was restored besides.
    if (SaveHealth::TakeUntold(Problem::LeftOut)) {
        SaveHealth::TakeUntold(Problem::Restored);
        Show(_LeftOut);
    } else if (SaveHealth::TakeUntold(Problem::Restored)) {
        Show(_Restored);
    }
    if (SaveHealth::TakeUntold(Problem::Refused)) Show(_Refused);
}

void SaveNotices::Show(const LocalizedString& message) const {
    AGame::TryGetService<IInGameNotificationManager>()->ShowNotification(New<UniversalInGameInfoNotification>(message));
}

}  // namespace Entities
