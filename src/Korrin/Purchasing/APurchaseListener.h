#pragma once

#include <string>
#include <string_view>

#include "Engine/Scene/Component.h"
#include "Korrin/Purchasing/IIAPLogger.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

/// Turns delivered purchases of the ids that it listens to into what they grant. The purchasing service asks its
/// listeners in authored order; the first that answers Complete has granted the purchase.
class APurchaseListener : public Component {
    REFLECTED(APurchaseListener);

public:
    /// A purchase of this id was started on this device.
    virtual void OnPurchaseInitiated(const std::string& productID) = 0;
    /// Grants the purchase, or answers Pending to have the store keep it and deliver it again.
    virtual PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) = 0;
    virtual void OnPurchaseFailed(const Ref<StoreProduct>& product, PurchaseFailureReason reason) = 0;
    virtual bool IsListeningToId(const std::string& id) const = 0;

    /// Through the purchasing service's loggers; dropped while there is no service.
    void Log(LogType type, std::string_view message, LogOption option = LogOption::None) const;
    void Log(std::string_view message) const { Log(LogType::Log, message); }
    void LogWarning(std::string_view message) const { Log(LogType::Warning, message); }
    void LogError(std::string_view message) const { Log(LogType::Error, message); }
};

}  // namespace Korrin
