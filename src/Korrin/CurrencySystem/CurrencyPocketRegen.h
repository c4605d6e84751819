#pragma once

#include "Korrin/CurrencySystem/CurrencyPocket.h"

namespace Korrin {

/// The pocket of a currency that refills. Its timer runs, in local time, for as long as it is below the maximum.
class CurrencyPocketRegen final : public CurrencyPocket {
public:
    CurrencyPocketRegen(Ref<CurrencyDefinitionRegenInt> definition, Ref<PocketSave> save, Weak<IDirtyFlag> saving);

    int RegenMax() const { return _regen->RegenMax(); }
    /// Nothing while it is full.
    std::optional<TimeSpan> TimeToNextRegen() const;

    /// Pays the steps that have come due. The manager calls this every frame.
    void Regenerate();
    /// Ends the running step now.
    void ForceRegenerate();

private:
    void OnValueStored() override { RefreshTimer(); }
    /// Starts or stops the timer as the balance asks; true if it did either.
    bool RefreshTimer();
    void Refill(int64_t steps);

    Ref<CurrencyDefinitionRegenInt> _regen;
};

}  // namespace Korrin
