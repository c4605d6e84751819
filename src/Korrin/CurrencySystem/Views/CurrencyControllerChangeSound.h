#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class ACurrencyController;
struct CurrencyChange;

/// Picks a currency's sound for each gain or loss that the controller on the same object shows.
class CurrencyControllerChangeSound : public Component {
    REFLECTED(CurrencyControllerChangeSound);

public:
    /// Where a subclass makes the sound heard; this one is silent.
    virtual void PlaySound(const std::string& sound) {}

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnChange(const CurrencyChange& change);

    Weak<ACurrencyController> _currencyController;
};

}  // namespace Korrin
