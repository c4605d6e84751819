#include "Entities/Rewards/Claiming/WindowControllerExtended.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"

namespace Entities {

REFLECT(WindowControllerExtended, BaseWindowController) {
    FIELD(CurrenciesInOverlay);
    FIELD(_OpeningSound);
    FIELD(_ClosingSound);
}

void WindowControllerExtended::OnWindowOpening() {
    Sounds::Play(_OpeningSound);
}

void WindowControllerExtended::OnWindowClosing() {
    Sounds::Play(_ClosingSound);
}

}  // namespace Entities
