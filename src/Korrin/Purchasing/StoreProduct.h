#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Korrin/Prelude.h"

namespace Korrin {

/// What the store sells under one id. The numbers are those that the store uses, and are logged by their names.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// Why the store refused or dropped a purchase.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

/// Why the store could not start.
enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

/// The game's answer to a delivered purchase. Pending keeps the transaction open at the store, which delivers it again.
enum class PurchaseProcessingResult { Complete, Pending };

/// What the store tells of a product in the player's language.
struct ProductMetadata {
    std::string LocalizedPriceString;  ///< "€0.99", as the store formats it.
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;  ///< "EUR".
    /// In whole units of the currency. Stores keep prices to the cent, so a double holds them exactly enough to
    /// report revenue; nothing adds prices up.
    double LocalizedPrice = 0;
};

/// A product as the store reports it. The store makes these; the game only reads them.
class StoreProduct : public Object {
public:
    /// The catalogue's id, used everywhere in the game.
    std::string ID;
    /// The id on this store, when the catalogue overrides it.
    std::string StoreSpecificID;
    ProductType Type = ProductType::Consumable;
    ProductMetadata Metadata;
    bool AvailableToPurchase = false;
    /// Owned, or bought and not yet finished.
    bool HasReceipt = false;
    /// Of the purchase being delivered; empty when there is none. Store ids can be long.
    std::string TransactionID;
};

/// The store's account of a failed purchase, with its own words.
struct PurchaseFailureDescription {
    std::string ProductID;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    std::string Message;
};

/// A product that the game asks the store to sell.
struct StoreProductDefinition {
    /// One id that replaces the product's id on one store.
    struct StoreID {
        std::string Store;
        std::string ID;
    };
    /// What the store says a product pays out, for stores that show it.
    struct Payout {
        std::string Type;
        std::string Subtype;
        double Quantity = 0;
        std::string Data;
    };

    std::string ID;
    ProductType Type = ProductType::Consumable;
    std::vector<StoreID> StoreIDs;
    std::vector<Payout> Payouts;
};

}  // namespace Korrin
