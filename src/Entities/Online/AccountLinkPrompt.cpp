/*
 * Asks the authentication service to show the link popup and, if it does, waits for the answer.
 */
#include "Entities/Online/AccountLinkPrompt.h"

#include <memory>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Online/QuonAuthenticationManager.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(TryShowAccountLinkPopupTask, AQueueableTask) {}

Task<> TryShowAccountLinkPopupTask::Execute(CancellationToken token) {
    const Weak<QuonAuthenticationManager> authentication =
        AGame::TryGetServiceAndCast<Korrin::AuthenticationManager, QuonAuthenticationManager>();
    if (!authentication) co_return;
    // Shared with the callback, which may still fire after a cancelled wait has ended this
    // coroutine and its locals.
    const auto answered = std::make_shared<bool>(false);
    if (!authentication->TryToShowAccountLinkPopup([answered] { *answered = true; })) co_return;
    co_await Until([answered] { return *answered; }, token);
}

}  // namespace Entities
