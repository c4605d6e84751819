/*
 * Waits until the displayed experience has caught up with the real amount, then opens one level-up
 * window after another for the levels not yet claimed.
 */
#include "Entities/Profile/Views/ProfileLevelUpTask.h"

#include "Engine/Core/Box.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Profile/Views/LevelUpRewardViews.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(ProfileLevelUpTask, AWindowPopupTask) {
    FIELD(_WindowDefinition).Required();
}

Task<> ProfileLevelUpTask::Execute(CancellationToken cancellation) {
    const auto profile = AGame::TryGetService<ILevelableProfileManager>();
    if (!profile) co_return Debug::LogError("LocalProfileManager is not available.");

    const Weak<CurrencyPocket> pocket =
        AGame::Service<ICurrencyManager>()->GetCurrencyPocket(profile->ExperienceCurrency());
    const double deadline = Time::GameTime() + MAX_WAIT_TIME;
    // With 80 displayed of 120 it keeps waiting; it ends when the display reaches 120, the pocket
    // is gone or 5 seconds have passed.
    co_await While([=] { return pocket && pocket->DisplayValue() < pocket->Value() && Time::GameTime() < deadline; },
                   cancellation);

    // Profile and level are read anew on each round, so a level gained while a window was open
    // gets its window too.
    for (int level = 1; profile && level <= profile->Level(); ++level) {
        if (profile->IsLvlUpRewardClaimed(level)) continue;
        co_await WithCancellation(
            OpenAndWaitForWindowResult(_WindowDefinition, Boxed(ProfileLevelUpWindowContext{level})), cancellation);
    }
}

}  // namespace Entities
