#pragma once

#include <string>

#include "Korrin/Prelude.h"

namespace Korrin {

/// The saves' section of the settings. Changing any of these makes every existing save unreadable.
class SaveSettings final : public Object {
    REFLECTED(SaveSettings);

public:
    static SaveSettings& Get();

    std::string Salt;
    // An empty password leaves that save as plain JSON.
    std::string ContainersPassword;
    std::string TimersPassword;
    std::string CurrencyPassword;
};

}  // namespace Korrin
