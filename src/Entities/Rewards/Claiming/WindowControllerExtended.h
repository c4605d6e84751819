#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Korrin {
class ABaseCurrencyDefinition;
}

namespace Entities {

/// A window that names its own opening and closing sounds. Only its subclasses are windows.
class WindowControllerExtended : public BaseWindowController {
    REFLECTED(WindowControllerExtended);

public:
    std::vector<Ref<ABaseCurrencyDefinition>> CurrenciesInOverlay;
    /// Sound effects by name; an empty name plays nothing.
    std::string OpeningSound;
    std::string ClosingSound;

protected:
    WindowControllerExtended() = default;

    void OnWindowOpening() override;
    void OnWindowClosing() override;
};

}  // namespace Entities
