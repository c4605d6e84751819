/*
 * Plays an app store: it lists products, asks on a purchase sheet and delivers purchases to the
 * game's listener. The transactions, the outage and the install's mark live in one JSON file;
 * listed products, deliveries under way and the scripted answer live in the object. Initialize
 * must come first, as it sets the listener and starts a run whose token ends the waits of the run
 * before. A purchase then goes from the sheet's answer through Record, which saves it, to Deliver,
 * which hands it over and finishes it if the game answers Complete.
 */
#include "App/StandIns/LocalStore.h"

#include <random>

#include "App/StandIns/StandInFile.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Format/Strings.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Korrin/Purchasing/PriceText.h"

namespace App {

using namespace Korrin;

REFLECT_STRUCT(LocalStoreTranslation) {
    FIELD(Language).Required();
    FIELD(Title).Required();
    FIELD(Description).Required();
    FIELD(PriceText).Required();
}

REFLECT_STRUCT(LocalStoreProduct) {
    FIELD(ID).Required();
    FIELD(Type);
    FIELD(Title);
    FIELD(Description);
    FIELD(Price);
    FIELD(Currency);
    FIELD(PriceText);
    FIELD(Translations);
}

// The first translation that fits wins, so "de-AT" has to be listed before "de" to be found for
// "de-AT". Only the texts are translated: the numeric price and the currency are the product's own
// in every language.
ProductMetadata LocalStoreProduct::ListedIn(std::string_view language) const {
    // "de-AT" is sold in German where the listing has no Austrian German of its own.
    const auto spoken = [&](const LocalStoreTranslation& translation) {
        // With a translation in "de", "de-AT" has a dash at index 2 and fits; "den" has an n there
        // and does not.
        return language == translation.Language ||
               (language.starts_with(translation.Language) && language.substr(translation.Language.size(), 1) == "-");
    };
    const auto translated = std::ranges::find_if(Translations, spoken);
    const bool own = translated == Translations.end();
    return {.LocalizedPriceString = own ? PriceText : translated->PriceText,
            .LocalizedTitle = own ? Title : translated->Title,
            .LocalizedDescription = own ? Description : translated->Description,
            .IsoCurrencyCode = Currency,
            .LocalizedPrice = Price};
}

REFLECT(LocalStoreListing, Asset) {
    FIELD(Products);
}

/// The store's own purchase sheet. It is over when it has destroyed itself.
class StoreSheet final : public Component {
    REFLECTED(StoreSheet);

public:
    void Show(const StoreProduct& product) {
        _Title->SetText(product.Metadata.LocalizedTitle);
        _Description->SetText(product.Metadata.LocalizedDescription);
        _Price->SetText(FormatPrice(product.Metadata));
    }
    void Close(LocalStore::Answer answer) {
        // The first answer stands: a second tap or a steered answer after it changes nothing.
        if (Result) return;
        // Set before the sheet is destroyed, as AskOnSheet waits for this value and reads it from
        // the reference it holds.
        Result = answer;
        Owner().Destroy();
    }

    std::optional<LocalStore::Answer> Result;

private:
    void OnWake() override {
        _Buy->ClickedSignal.AddListener(this, [this] { Close({LocalStore::Answer::Kind::Buy}); });
        _Cancel->ClickedSignal.AddListener(this, [this] { Close({LocalStore::Answer::Kind::Cancel}); });
    }
    // The sheet lies over the game, which hears no keys meanwhile; as a phone's own sheet, it takes no tap that was
    // on its way to the game when it came up.
    void OnEnable() override {
        Input::SetKeysTaken(true);
        EventSystem::HoldTaps(Owner(), EventSystem::HoldReach::Screen);
    }
    void OnDisable() override { Input::SetKeysTaken(false); }

    Weak<Text> _Title;
    Weak<Text> _Description;
    Weak<Text> _Price;
    Weak<Button> _Buy;
    Weak<Button> _Cancel;
};

REFLECT(StoreSheet, Component) {
    FIELD(_Title).Required();
    FIELD(_Description).Required();
    FIELD(_Price).Required();
    FIELD(_Buy).Required();
    FIELD(_Cancel).Required();
}

namespace {

// In the order of Transaction::State, since Write indexes it by value and Read turns a position
// back into a state. The words are saved in the file, so a renamed one makes older entries read as
// pending.
constexpr std::string_view STATE_NAMES[] = {"deferred", "pending", "finished"};
constexpr StandInFile STATE_FILE{LocalStore::FILE_NAME, "local store's"};

/// Store transaction ids are long and opaque; these are made long on purpose, so that whatever splits or stores them
/// is tried with one of a real length. They are unique to the install as a store's are to the account, so that two
/// phones' first purchases are two transactions when their paid records meet in the cloud save; within an install the
/// same purchase number always gives the same id.
std::string TransactionIDFor(int64_t number, const std::string& product, const std::string& install) {
    uint64_t state = static_cast<uint64_t>(number) * 0x9E3779B97F4A7C15ull ^ std::hash<std::string>{}(product) ^
                     std::hash<std::string>{}(install);
    std::string digits;
    while (digits.size() < 96) {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t mixed = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
        digits += fmt::format("{:016x}", mixed ^ (mixed >> 31));
    }
    // With a mark of 16 characters, purchase 1 becomes LKS.MARK.000001.DIGITS, which is 4 + 16 + 1
    // + 6 + 1 + 96 = 124 characters. A number of more than six digits is written in full.
    return fmt::format("LKS.{}.{:06}.{}", install, number, digits.substr(0, 96));
}

/// The install's own mark, made once from the system's entropy rather than the game's seeded random source, which two
/// installs of one test share.
std::string InstallMark() {
    Json file = STATE_FILE.Read();
    if (const Json* mark = file.Find("install"); mark && mark->IsString() && !mark->AsString().empty())
        return mark->AsString();
    std::random_device entropy;
    const std::string mark = fmt::format("{:08x}{:08x}", entropy(), entropy());
    file.Set("install", mark);
    STATE_FILE.Write(file);
    return mark;
}

}  // namespace

// Installation and the file.

void LocalStore::Install() {
    IStore::Installed() = New<LocalStore>();
}

LocalStore* LocalStore::Current() {
    return Cast<LocalStore>(IStore::Installed().Get());
}

std::vector<LocalStore::Transaction> LocalStore::Read() const {
    std::vector<Transaction> transactions;
    const Json file = STATE_FILE.Read();
    const Json* items = file.Find("transactions");
    if (!items || !items->IsArray()) return transactions;
    for (const Json& item : items->Items()) {
        Transaction& transaction = transactions.emplace_back();
        // The entry keeps its place with default values, since Record numbers the next purchase by
        // the length of this list.
        if (!item.IsObject()) continue;
        transaction.ID = TextOf(item, "id");
        transaction.Product = TextOf(item, "product");
        transaction.Type = ParseEnum<ProductType>(TextOf(item, "type")).value_or(ProductType::Consumable);
        const auto state = std::ranges::find(STATE_NAMES, TextOf(item, "state"));
        // An unknown state reads as pending, so the purchase is delivered again rather than lost.
        transaction.Status = state == std::end(STATE_NAMES)
                                 ? Transaction::State::Pending
                                 : static_cast<Transaction::State>(state - std::begin(STATE_NAMES));
    }
    return transactions;
}

void LocalStore::Write(const std::vector<Transaction>& transactions) const {
    Json items = Json::MakeArray();
    for (const Transaction& transaction : transactions) {
        Json item = Json::MakeObject();
        item.Set("id", transaction.ID);
        item.Set("product", transaction.Product);
        item.Set("type", EnumName(transaction.Type));
        item.Set("state", STATE_NAMES[static_cast<int>(transaction.Status)]);
        items.Append(std::move(item));
    }
    // Read afresh just before writing, so the mark and the outage saved under other keys are kept.
    Json file = STATE_FILE.Read();
    file.Set("transactions", std::move(items));
    STATE_FILE.Write(file);
}

std::optional<LocalStore::Down> LocalStore::ReadDown() const {
    const Json file = STATE_FILE.Read();
    const Json* down = file.Find("down");
    if (!down || !down->IsObject()) return std::nullopt;
    return Down{ParseEnum<InitializationFailureReason>(TextOf(*down, "reason"))
                    .value_or(InitializationFailureReason::PurchasingUnavailable),
                TextOf(*down, "message")};
}

// Saved in the file, so the outage lasts over a restart: the next start reports it to the
// listener, and a store already running refuses purchases and restores.
void LocalStore::GoDown(InitializationFailureReason reason, std::string message) {
    Json down = Json::MakeObject();
    down.Set("reason", EnumName(reason));
    down.Set("message", std::move(message));
    Json file = STATE_FILE.Read();
    file.Set("down", std::move(down));
    STATE_FILE.Write(file);
}

void LocalStore::GoUp() {
    Json file = STATE_FILE.Read();
    // Null is no object, so ReadDown finds no outage. A store whose start failed stays unstarted
    // until the next Initialize.
    file.Set("down", nullptr);
    STATE_FILE.Write(file);
}

LocalStore::Transaction LocalStore::Record(const std::string& product, ProductType type, Transaction::State state) {
    std::vector<Transaction> transactions = Read();
    // The number is the length of the list plus one: after three purchases the next is 4. That
    // stays unique only while entries are never removed. InstallMark may write the file here;
    // Write reads it again and so keeps the mark.
    const Transaction transaction{TransactionIDFor(std::ssize(transactions) + 1, product, InstallMark()), product, type,
                                  state};
    transactions.push_back(transaction);
    Write(transactions);
    RefreshReceipts();
    return transaction;
}

void LocalStore::SetState(const std::string& transactionID, Transaction::State state) {
    std::vector<Transaction> transactions = Read();
    for (Transaction& transaction : transactions) {
        if (transaction.ID == transactionID) transaction.Status = state;
    }
    Write(transactions);
    RefreshReceipts();
}

// A consumable has a receipt only while a transaction of it is deferred or pending; another type
// keeps its receipt once finished. To be called after each change to the transactions, as
// HasReceipt is a stored copy that Purchase relies on.
void LocalStore::RefreshReceipts() {
    const std::vector<Transaction> transactions = Read();
    for (const Ref<StoreProduct>& product : _products) {
        product->HasReceipt = std::ranges::any_of(transactions, [&](const Transaction& transaction) {
            return transaction.Product == product->ID &&
                   (transaction.Status != Transaction::State::Finished || transaction.Type != ProductType::Consumable);
        });
    }
}

// Makes a separate product for each transaction, so two purchases of one product do not share a
// transaction id. The product may no longer be listed; the receipt then has no metadata from the
// listing, but still its id, type and transaction.
Ref<StoreProduct> LocalStore::ReceiptFor(const Transaction& transaction) const {
    const Ref<StoreProduct> listed = FindProduct(transaction.Product);
    const auto receipt = New<StoreProduct>();
    if (listed) {
        receipt->StoreSpecificID = listed->StoreSpecificID;
        receipt->Metadata = listed->Metadata;
        receipt->AvailableToPurchase = listed->AvailableToPurchase;
    }
    receipt->ID = transaction.Product;
    receipt->Type = transaction.Type;
    receipt->HasReceipt = true;
    receipt->TransactionID = transaction.ID;
    // The listed product takes the id of the latest transaction handed over, so FinishTransaction
    // and IsDeferred can also be called with it.
    if (listed) listed->TransactionID = transaction.ID;
    return receipt;
}

Json LocalStore::Describe() const {
    Json finished = Json::MakeArray();
    Json pending = Json::MakeArray();
    Json deferred = Json::MakeArray();
    for (const Transaction& transaction : Read()) {
        Json& list = transaction.Status == Transaction::State::Finished  ? finished
                     : transaction.Status == Transaction::State::Pending ? pending
                                                                         : deferred;
        list.Append(transaction.Product);
    }
    Json state = Json::MakeObject();
    state.Set("finished", std::move(finished));
    state.Set("pending", std::move(pending));
    state.Set("deferred", std::move(deferred));
    state.Set("sheet", static_cast<bool>(_sheet));
    state.Set("up", !IsDown());
    return state;
}

// Starting.

void LocalStore::Initialize(const StoreConfiguration& configuration, IStoreListener& listener) {
    // Every purchasing service that starts, also one after a soft reboot, gets a store of its own.
    _run.Restart({});
    _listener = &listener;
    _products.clear();
    // A delivery cut off in a wait never reaches the line that removes its id; left here, the id
    // would keep Deliver from handing the purchase over in the new run.
    _delivering.clear();
    _started = false;
    Start(configuration);
}

// Takes a copy of the configuration, as the caller's may be gone after the first wait. Reports one
// outcome: a steered outage, no products, or success followed by the unfinished purchases.
Task<> LocalStore::Start(StoreConfiguration configuration) {
    const CancellationToken token = _run.Token();
    co_await NextFrame(token);
    if (const std::optional<Down> down = ReadDown()) {
        co_return _listener->OnStoreInitializeFailed(down->Reason, down->Message);
    }

    const Ref<LocalStoreListing> listing = Assets::TryLoad<LocalStoreListing>(LISTING);
    for (const StoreProductDefinition& definition : configuration.Products) {
        const auto listed = listing ? std::ranges::find(listing->Products, definition.ID, &LocalStoreProduct::ID)
                                    : std::vector<LocalStoreProduct>::iterator{};
        // Without a listing, listed is an empty iterator that must not be compared, so the listing
        // is tested first. A product the listing lacks is left out without an error: of A and B
        // with only A listed, the store sells A.
        if (!listing || listed == listing->Products.end()) continue;
        const auto product = New<StoreProduct>();
        product->ID = definition.ID;
        product->Type = definition.Type;
        // The texts are fixed in the language of this moment; a later change shows after the next
        // start.
        product->Metadata = listed->ListedIn(Engine::Localization::SelectedLocale().Code());
        product->AvailableToPurchase = true;
        _products.push_back(product);
    }
    if (_products.empty()) {
        co_return _listener->OnStoreInitializeFailed(InitializationFailureReason::NoProductsAvailable, "");
    }
    // Done before the listener hears of the start, so that it finds HasReceipt already set.
    RefreshReceipts();
    _started = true;
    _listener->OnStoreInitialized();

    // What was bought and never finished comes again, as a phone's store does at every start.
    if (!configuration.FetchPurchasesAtInitialize) co_return;
    for (const Transaction& transaction : Read()) {
        // A deferred purchase is handed over too, but Deliver does not finish it.
        if (transaction.Status != Transaction::State::Finished) Deliver(transaction);
    }
}

// Buying.

void LocalStore::InitiatePurchase(const std::string& id) {
    Purchase(id);
}

Task<> LocalStore::Purchase(std::string id) {
    const CancellationToken token = _run.Token();
    co_await NextFrame(token);
    if (!_started || IsDown())
        co_return Fail(id, PurchaseFailureReason::PurchasingUnavailable, "The store is unavailable");
    const Ref<StoreProduct> product = FindProduct(id);
    if (!product) co_return Fail(id, PurchaseFailureReason::ProductUnavailable, "The store does not sell " + id);
    // HasReceipt is also set by a deferred or pending purchase, so a non-consumable that is still
    // deferred cannot be bought a second time.
    if (product->Type != ProductType::Consumable && product->HasReceipt) {
        co_return Fail(id, PurchaseFailureReason::DuplicateTransaction, "The player owns " + id + " already");
    }

    const Answer answer = co_await AskOnSheet(product);
    switch (answer.What) {
        case Answer::Kind::Cancel: co_return Fail(id, PurchaseFailureReason::UserCancelled, "");
        case Answer::Kind::Fail:
            co_return Fail(id, answer.Reason, fmt::format("The store answered {}", EnumName(answer.Reason)));
        case Answer::Kind::Defer: {
            const Transaction transaction = Record(id, product->Type, Transaction::State::Deferred);
            PurchaseDeferredSignal.Dispatch(ReceiptFor(transaction));
            co_return co_await Deliver(transaction);
        }
        case Answer::Kind::Buy:
            // Written before it is delivered: from here on the player has paid, whatever happens to the game.
            co_return co_await Deliver(Record(id, product->Type, Transaction::State::Pending));
    }
}

Task<LocalStore::Answer> LocalStore::AskOnSheet(Ref<StoreProduct> product) {
    const CancellationToken token = _run.Token();
    // The reference keeps the sheet's component readable after Close has destroyed its owner.
    const Ref<StoreSheet> sheet = &Instantiate(*Assets::Load<StoreSheet>(SHEET));
    sheet->Owner().MoveToScene(Scene::Persistent());
    sheet->Show(*product);
    _sheet = sheet.Get();
    // An answer given before the sheet came up is used once: the exchange empties it, so the
    // purchase after this one waits for a new answer.
    if (const std::optional<Answer> scripted = std::exchange(_nextAnswer, std::nullopt)) sheet->Close(*scripted);
    try {
        co_await Until([&sheet] { return sheet->Result.has_value(); }, token);
    } catch (const OperationCanceled&) {
        // The game started the store again, after a soft reboot: its sheet goes with the purchase it asked for.
        if (sheet->IsActiveAndEnabled()) sheet->Owner().Destroy();
        // Goes on up through Purchase, so the ended run records nothing and reports no failure to
        // the new listener.
        throw;
    }
    co_return *sheet->Result;
}

// Without an open sheet the answer is kept for the next one; a second answer replaces the first.
void LocalStore::AnswerSheet(Answer answer) {
    if (_sheet) return _sheet->Close(answer);
    _nextAnswer = answer;
}

void LocalStore::Fail(const std::string& id, PurchaseFailureReason reason, std::string message) {
    _lastFailure = PurchaseFailureDescription{id, reason, std::move(message)};
    Ref<StoreProduct> product = FindProduct(id);
    if (!product) {
        product = New<StoreProduct>();
        product->ID = id;
    }
    if (_listener) _listener->OnPurchaseFailed(product, *_lastFailure);
}

Task<> LocalStore::Deliver(Transaction transaction) {
    // Start, Restore and ClearDeferred can reach the same transaction at once; the id in the list
    // keeps it from being handed over twice.
    if (std::ranges::find(_delivering, transaction.ID) != _delivering.end()) co_return;
    const CancellationToken token = _run.Token();
    _delivering.push_back(transaction.ID);
    co_await NextFrame(token);
    const PurchaseProcessingResult answer =
        _listener ? _listener->ProcessPurchase(ReceiptFor(transaction)) : PurchaseProcessingResult::Pending;
    // As on a phone, the store finishes the transaction after the game's answer, a frame later; a purchase left
    // pending is delivered again at the next start, until the game finishes it (`FinishTransaction`).
    if (answer == PurchaseProcessingResult::Complete) {
        co_await NextFrame(token);
        // Even if the game answers Complete, a deferred purchase stays deferred until
        // ClearDeferred makes it pending.
        if (transaction.Status != Transaction::State::Deferred) SetState(transaction.ID, Transaction::State::Finished);
    }
    std::erase(_delivering, transaction.ID);
}

void LocalStore::FinishTransaction(const Korrin::StoreProduct& product) {
    for (const Transaction& transaction : Read()) {
        // A deferred transaction is passed over. SetState rewrites the file, while the loop goes
        // on over the list it read at the start.
        if (transaction.ID == product.TransactionID && transaction.Status != Transaction::State::Deferred) {
            SetState(transaction.ID, Transaction::State::Finished);
        }
    }
}

// With a transaction id only that transaction is judged; without one, any deferred transaction of
// the product is enough.
bool LocalStore::IsDeferred(const StoreProduct& product) const {
    const std::vector<Transaction> transactions = Read();
    return std::ranges::any_of(transactions, [&](const Transaction& transaction) {
        return transaction.Status == Transaction::State::Deferred &&
               (product.TransactionID.empty() ? transaction.Product == product.ID
                                              : transaction.ID == product.TransactionID);
    });
}

// The deferred purchases are saved as pending before any delivery, and the copies in cleared carry
// that state too, without which Deliver would not finish them.
void LocalStore::ClearDeferred() {
    std::vector<Transaction> transactions = Read();
    std::vector<Transaction> cleared;
    for (Transaction& transaction : transactions) {
        if (transaction.Status != Transaction::State::Deferred) continue;
        transaction.Status = Transaction::State::Pending;
        cleared.push_back(transaction);
    }
    Write(transactions);
    RefreshReceipts();
    // An unstarted store has only saved the change; the next start delivers the purchases if the
    // configuration asks for it.
    if (!_started) return;
    for (const Transaction& transaction : cleared) Deliver(transaction);
}

// Restoring.

bool LocalStore::RestoreTransactions(RestoreCallback completed) {
    // Runs on without being awaited; the true below only says that the restore began, and the
    // callback gives its result.
    Restore(std::move(completed));
    return true;
}

Task<> LocalStore::Restore(RestoreCallback completed) {
    const CancellationToken token = _run.Token();
    co_await NextFrame(token);
    if (!_started || IsDown()) co_return completed(false, "The store is unavailable");
    // What the player owns comes back; a consumable that the game finished is spent and never does.
    std::vector<Task<>> deliveries;
    for (const Transaction& transaction : Read()) {
        const bool owned = transaction.Type != ProductType::Consumable;
        // A finished non-consumable is delivered and so is a pending consumable; a deferred
        // consumable is not.
        if (owned || transaction.Status == Transaction::State::Pending) deliveries.push_back(Deliver(transaction));
    }
    co_await WhenAll(std::move(deliveries));
    completed(true, "");
}

Ref<StoreProduct> LocalStore::FindProduct(const std::string& id) const {
    const auto found = std::ranges::find(_products, id, [](const Ref<StoreProduct>& product) { return product->ID; });
    return found == _products.end() ? nullptr : *found;
}

}  // namespace App

namespace App {

void LocalStore::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalStore* store = Current();
    if (!store) throw Exception("no local store is installed");
    const std::string what = words.empty() ? "" : words[0];
    // The type of the fallback decides which enum is read. A word that is not there gives the
    // fallback; a word that is no name of the enum throws with the list of names.
    const auto reasonAt = [&]<class E>(size_t index, E fallback) {
        if (words.size() <= index) return fallback;
        const std::optional<E> reason = ParseEnum<E>(words[index], true);
        if (!reason) {
            std::vector<std::string> names;
            for (const auto& enumerator : EnumOf<E>().Enumerators()) names.push_back(enumerator.Name);
            throw Exception("'{}' is none of {}", words[index], Strings::Join(names, ", "));
        }
        return *reason;
    };
    if (what == "buy") {
        store->AnswerSheet({Answer::Kind::Buy});
    } else if (what == "cancel") {
        store->AnswerSheet({Answer::Kind::Cancel});
    } else if (what == "defer") {
        store->AnswerSheet({Answer::Kind::Defer});
    } else if (what == "fail" && words.size() == 2) {
        // Exactly two words were asked for above, so the reason is there and the fallback only
        // gives the enum.
        store->AnswerSheet({Answer::Kind::Fail, reasonAt(1, PurchaseFailureReason::Unknown)});
    } else if (what == "clear") {
        store->ClearDeferred();
    } else if (what == "down" && words.size() <= 3) {
        store->GoDown(reasonAt(1, InitializationFailureReason::PurchasingUnavailable),
                      words.size() == 3 ? words[2] : "");
    } else if (what == "up") {
        store->GoUp();
    } else {
        throw Exception("expected: service store buy|cancel|defer|fail REASON|clear|down [REASON [MESSAGE]]|up");
    }
    answer.Set("store", store->Describe());
}

}  // namespace App
