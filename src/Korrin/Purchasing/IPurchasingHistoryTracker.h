#pragma once

#include <string>

#include "Engine/Signals/Signal.h"
#include "Korrin/Core/Services/IService.h"

namespace Korrin {

/// Which products were ever delivered to this player. Every delivery counts, a restored one too.
class IPurchasingHistoryTracker : public virtual IService {
public:
    virtual bool HasProductBeenClaimed(const std::string& productID) const = 0;
    virtual bool HasAnyProductBeenClaimed() const = 0;
    virtual void RegisterProductPurchased(const std::string& productID) = 0;

    Signal<const std::string&> ProductPurchased;
};

}  // namespace Korrin
