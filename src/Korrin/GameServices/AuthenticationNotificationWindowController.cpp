/*
 * Fills a notification window as it is prepared for opening: the notification's strings go into
 * the authored texts, and a text that is not authored is skipped without an error.
 */
#include "Korrin/GameServices/AuthenticationNotificationWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Korrin {

REFLECT(AuthenticationNotificationWindowController, AWindowController) {
    FIELD(_MessageText);
    FIELD(_CaseIdText);
    FIELD(_PlayerIdText);
}

void AuthenticationNotificationWindowController::PrepareToOpenWindow(GameServicesNotification& notification) {
    UpdateVisual(notification);
}

void AuthenticationNotificationWindowController::UpdateVisual(const GameServicesNotification& notification) {
    if (_MessageText) _MessageText->SetText(notification.Message);
    if (_CaseIdText) _CaseIdText->SetText(notification.CaseId);
    if (_PlayerIdText) _PlayerIdText->SetText(notification.PlayerId);
}

// Ends in an exception whatever the context is, so no caller gets a normal return from it.
void AuthenticationNotificationWindowController::RefuseContext(const Ref<Object>&) const {
    throw std::invalid_argument("Required notification!");
}

}  // namespace Korrin
