#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Windows/BaseWindowController.h"

namespace Korrin {
class ABaseCurrencyDefinition;
}

namespace Entities {

/// A window that names its own opening and closing sounds.
class WindowControllerExtended : public BaseWindowController {
    REFLECTED(WindowControllerExtended);

public:
    std::vector<Ref<ABaseCurrencyDefinition>> CurrenciesInOverlay;

protected:
    void OnWindowOpening() override;
    void OnWindowClosing() override;

private:
    std::string _OpeningSound;
    std::string _ClosingSound;
};

}  // namespace Entities
