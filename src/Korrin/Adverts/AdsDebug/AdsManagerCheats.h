#pragma once

#include "Korrin/Prelude.h"

namespace Korrin::inline Adverts::inline AdsDebug {

/// Marks the ads service's object for the developer tools. It does nothing by itself.
class AdsManagerCheats final : public Component {
    REFLECTED(AdsManagerCheats);
};

}  // namespace Korrin::inline Adverts::inline AdsDebug
