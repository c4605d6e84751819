#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/Views/CurrencyControllerChangeSound.h"

namespace Entities {

/// Plays a counter's gains and losses as sound effects.
class CurrencyChangeSound final : public CurrencyControllerChangeSound {
    REFLECTED(CurrencyChangeSound);

    void PlaySound(const std::string& sound) override;
};

}  // namespace Entities
