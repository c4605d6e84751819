#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class ACurrencyController;
struct CurrencyChange;

/// Picks a currency's sound for each gain or loss that the controller on the same object shows.
class CurrencyControllerChangeSound : public Component {
    REFLECTED(CurrencyControllerChangeSound);

protected:
    virtual void PlaySound(const std::string& sound) {}

    void OnWake() override;

private:
    void OnChange(const CurrencyChange& change);

    Weak<ACurrencyController> _currencyController;
};

}  // namespace Korrin
