#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Json/Json.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Purchasing/IStore.h"

namespace App {

/// A product's listing in another language than the listing's own, with the price as that language writes it.
struct LocalStoreTranslation {
    REFLECTED_STRUCT(LocalStoreTranslation);

    std::string Language;
    std::string Title;
    std::string Description;
    std::string PriceText;
};

/// One product as the store lists it, in the player's language and currency.
struct LocalStoreProduct {
    REFLECTED_STRUCT(LocalStoreProduct);

    /// As the store sends it to a player who speaks that language: its translation, or else the listing's own.
    Korrin::ProductMetadata ListedIn(std::string_view language) const;

    std::string ID;
    Korrin::ProductType Type = Korrin::ProductType::Consumable;
    std::string Title;
    std::string Description;
    double Price = 0;
    std::string Currency = "EUR";
    std::string PriceText;
    std::vector<LocalStoreTranslation> Translations;
};

/// What the store sells, as its console would hold it.
class LocalStoreListing final : public Engine::Asset {
    REFLECTED(LocalStoreListing);

public:
    std::vector<LocalStoreProduct> Products;
};

class StoreSheet;

/// Stands in for the platform's store. Purchases open a sheet of the store's own (product, price, Buy, Cancel); what
/// was bought is written to a file beside the saves before it is delivered, delivered again at every start until the
/// game finishes it, and a finished consumable is never delivered again. It answers on a later frame, never inside
/// the request, and can be told to go down or to answer a sheet in each way a store can.
class LocalStore final : public Korrin::IStore {
public:
    static constexpr std::string_view FILE_NAME = "store.json";
    static constexpr std::string_view LISTING = "Store/Listing";
    static constexpr std::string_view SHEET = "Store/Sheet";

    /// Why the store does not start.
    struct Down {
        Korrin::InitializationFailureReason Reason = Korrin::InitializationFailureReason::PurchasingUnavailable;
        std::string Message;
    };

    /// How the next sheet, or the open one, is answered.
    struct Answer {
        enum class Kind { Buy, Cancel, Defer, Fail };
        Kind What = Kind::Buy;
        Korrin::PurchaseFailureReason Reason = Korrin::PurchaseFailureReason::Unknown;
    };

    /// One purchase, as the file keeps it.
    struct Transaction {
        enum class State { Deferred, Pending, Finished };
        std::string ID;
        std::string Product;
        Korrin::ProductType Type = Korrin::ProductType::Consumable;
        State Status = State::Pending;
    };

    static void Install();
    /// The one that is installed, if it is this kind.
    static LocalStore* Current();

    void Initialize(const Korrin::StoreConfiguration& configuration, Korrin::IStoreListener& listener) override;
    Engine::Ref<Korrin::StoreProduct> FindProduct(const std::string& id) const override;
    std::vector<Engine::Ref<Korrin::StoreProduct>> AllProducts() const override { return _products; }
    void InitiatePurchase(const std::string& id) override;
    void FinishTransaction(const Korrin::StoreProduct& product) override;
    bool IsDeferred(const Korrin::StoreProduct& product) const override;
    bool RestoreTransactions(RestoreCallback completed) override;
    std::optional<Korrin::PurchaseFailureDescription> LastPurchaseFailureDescription() const override {
        return _lastFailure;
    }

    /// Answers the open sheet, or else the next one as soon as it opens.
    void AnswerSheet(Answer answer);
    bool IsSheetOpen() const { return static_cast<bool>(_sheet); }
    /// Until Up, the store does not start, for that reason; purchases and restores fail. It stays down across starts.
    void GoDown(Korrin::InitializationFailureReason reason, std::string message = {});
    void GoUp();
    /// The deferred payments clear: those purchases are delivered.
    void ClearDeferred();

    /// As the file holds them, oldest first.
    std::vector<Transaction> Transactions() const { return Read(); }
    /// The finished and the unfinished purchases, for the playtest's state.
    Engine::Json Describe() const;
    /// playtest's `service store buy|cancel|defer|fail REASON|clear|down [REASON [MESSAGE]]|up|restore`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);

private:
    std::vector<Transaction> Read() const;
    void Write(const std::vector<Transaction>& transactions) const;
    std::optional<Down> ReadDown() const;
    Transaction Record(const std::string& product, Korrin::ProductType type, Transaction::State state);
    void SetState(const std::string& transactionID, Transaction::State state);
    Engine::Ref<Korrin::StoreProduct> ReceiptFor(const Transaction& transaction) const;
    void RefreshReceipts();

    Engine::Task<> Start(Korrin::StoreConfiguration configuration);
    Engine::Task<> Purchase(std::string id);
    Engine::Task<> Deliver(Transaction transaction);
    Engine::Task<> Restore(RestoreCallback completed);
    void Fail(const std::string& id, Korrin::PurchaseFailureReason reason, std::string message);
    Engine::Task<Answer> AskOnSheet(Engine::Ref<Korrin::StoreProduct> product);

    Engine::Weak<Korrin::IStoreListener> _listener;
    Engine::CancellationSource _run;
    std::vector<Engine::Ref<Korrin::StoreProduct>> _products;
    std::vector<std::string> _delivering;  ///< Transactions handed to the game and not yet answered or finished.
    std::optional<Answer> _nextAnswer;
    Engine::Weak<StoreSheet> _sheet;
    bool IsDown() const { return ReadDown().has_value(); }
    std::optional<Korrin::PurchaseFailureDescription> _lastFailure;
    bool _started = false;
};

}  // namespace App
