#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Marks the ads service's object for the developer tools. It does nothing by itself.
class AdsManagerCheats final : public Component {
    REFLECTED(AdsManagerCheats);
};

}  // namespace Korrin
