/*
 * Plays a window's opening and closing sounds from the two matching window hooks, taking their
 * names from reflected fields that are set for each window.
 */
#include "Entities/Rewards/Claiming/WindowControllerExtended.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"

namespace Entities {

REFLECT(WindowControllerExtended, BaseWindowController) {
    FIELD(CurrenciesInOverlay);
    FIELD(OpeningSound);
    FIELD(ClosingSound);
}

void WindowControllerExtended::OnWindowOpening() {
    Sounds::Play(OpeningSound);
}

void WindowControllerExtended::OnWindowClosing() {
    Sounds::Play(ClosingSound);
}

}  // namespace Entities
