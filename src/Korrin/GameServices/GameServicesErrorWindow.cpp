/*
 * Fills the error window from its context just before it opens and ties the button to closing it;
 * the listener added on opening is removed again on closing.
 */
#include "Korrin/GameServices/GameServicesErrorWindow.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"

namespace Korrin {

REFLECT(GameServicesErrorWindow, BaseWindowController) {
    FIELD(_TryAgainButton);
    FIELD(_ErrorMessageText);
}

void GameServicesErrorWindow::PrepareToOpenWindow(const Ref<Object>& context) {
    const auto* error = Cast<GameServicesErrorWindowContext>(context.Get());
    if (!error) {
        Log::Error("No error context!");
        return;
    }
    // A context without an error clears the text, so no earlier message stays on show.
    if (_ErrorMessageText) _ErrorMessageText->SetText(error->Error ? error->Error->ErrorMessage : std::string());
    if (_TryAgainButton) {
        // Removing first keeps one listener when the window is prepared twice without closing
        // between; otherwise one click would run OnTryAgain twice.
        _TryAgainButton->ClickedSignal.RemoveListener(this, &GameServicesErrorWindow::OnTryAgain);
        _TryAgainButton->ClickedSignal.AddListener(this, &GameServicesErrorWindow::OnTryAgain);
    }
}

void GameServicesErrorWindow::OnWindowClosing() {
    if (_TryAgainButton) _TryAgainButton->ClickedSignal.RemoveListener(this, &GameServicesErrorWindow::OnTryAgain);
}

}  // namespace Korrin
