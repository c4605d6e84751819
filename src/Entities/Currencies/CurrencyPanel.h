#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class ACurrencyController;
}  // namespace Korrin

namespace Entities {

/// A row of counters, one for each of its currencies.
class CurrencyPanel final : public Component {
    REFLECTED(CurrencyPanel);

    void OnWake() override;

    Ref<ACurrencyController> _CounterTemplate;
    std::vector<Ref<ABaseCurrencyDefinition>> _Currencies;
};

}  // namespace Entities
