/*
 * Holds the global and custom wallets over one save, and beside the balances keeps a ledger of
 * what changed them and a record of paid purchases. Loading opens the storage, builds the global
 * wallet and listens to its changes; each later change is booked under the purchase being paid,
 * the innermost ledger key, or an open entry. Access to a wallet first checks whether the save's
 * data was replaced, and rebinds the wallets if so. Writes are marked for the end of the frame, so
 * that what belongs together is saved together.
 */
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"

#include "Engine/Core/Exception.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Time/Time.h"
#include "Korrin/CurrencySystem/CurrencyDefinitionsTranslator.h"
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"
#include "Korrin/Saving/SaveSettings.h"

namespace Korrin {

REFLECT(BaseCurrencyManager, ALoadableServiceManager) {
    FIELD(_SaveID);
}

namespace {

// Fills the save's own slot, so that the wallet and the save share one object.
const Ref<WalletSave>& OrNew(Ref<WalletSave>& save) {
    if (!save) save = New<WalletSave>();
    return save;
}

}  // namespace

Wallet& BaseCurrencyManager::GlobalWallet() const {
    FollowSave();
    return *_globalWallet;
}

bool BaseCurrencyManager::ContainsCustomWallet(const std::string& walletID) const {
    return Save().Custom.contains(walletID);
}

Weak<Wallet> BaseCurrencyManager::TryGetCustomWallet(const std::string& walletID) {
    return ContainsCustomWallet(walletID) ? &GetOrCreateCustomWallet(walletID) : nullptr;
}

Wallet& BaseCurrencyManager::GetOrCreateCustomWallet(const std::string& walletID) {
    FollowSave();
    if (const Ref<Wallet>* wallet = _customWallets.Find(walletID)) return **wallet;
    // Must be asked before the next line, whose index operator adds the id to the save.
    const bool isNew = !ContainsCustomWallet(walletID);
    const auto wallet = New<Wallet>(walletID, OrNew(Save().Custom[walletID]), _storage);
    _customWallets.emplace(walletID, wallet);
    if (isNew) _storage->SetDirty(DirtyFlag::OnEndOfFrame);
    return *wallet;
}

Task<> BaseCurrencyManager::LoadRoutine(ProgressCallback) {
    _storage = JsonDataStorageDirty<CurrencySave>::Open(
        {.SaveID = _SaveID, .Password = SaveSettings::Get().CurrencyPassword, .ServerSync = true});
    _globalWallet = New<Wallet>(Wallet::GLOBAL_ID, OrNew(Save().Global), _storage);
    for (const auto& currency : CurrencyDefinitionsTranslator::Instance()->Definitions()) {
        CurrencyPocket& pocket = _globalWallet->GetOrCreatePocket(*currency);
        // Gathered once, so that the refill on each frame needn't search the wallet.
        if (auto* regen = Cast<CurrencyPocketRegen>(&pocket)) _regenerating.emplace_back(regen);
    }
    // Attached after the pockets are made, so nothing raised while making them reaches the ledger.
    _globalWallet->SignalOnCurrencyChange.AddListener(this, &BaseCurrencyManager::OnGlobalChange);
    Regenerate();
    co_return;
}

void BaseCurrencyManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<GlobalData>();
}

void BaseCurrencyManager::OnApplicationPause(bool paused) {
    if (!paused) Regenerate();
}

void BaseCurrencyManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    if (_storage) _storage->Dispose();
}

bool BaseCurrencyManager::WasPurchasePaid(const std::string& transactionID) const {
    return !transactionID.empty() &&
           std::ranges::find(Save().PaidPurchases, transactionID) != Save().PaidPurchases.end();
}

// Replaces a payment still under way, and starts with an empty grant. Gains count towards it until
// RecordPurchasePaid, and after that for the rest of the same frame.
void BaseCurrencyManager::BeginPurchasePay(const std::string& transactionID) {
    if (!transactionID.empty()) _paying = Paying{.Transaction = transactionID};
}

void BaseCurrencyManager::OnGlobalChange(CurrencyPocket& pocket, CurrencyChange change) {
    // What a purchase pays after its record, such as a first purchase's second half, is paid in the same frame.
    if (_paying && _paying->RecordedInFrame && *_paying->RecordedInFrame != Time::FrameCount()) _paying.reset();
    // A refilling balance follows the clock on each install, and is no one's to replay.
    if (pocket.Definition() && !Cast<CurrencyPocketRegen>(&pocket)) {
        // Gains and losses net out within an entry: +100 and then -30 leave 70.
        CurrentEntry().Balances[pocket.Definition()->SaveID()] += change.ChangeDelta;
        _storage->SetDirty(DirtyFlag::OnEndOfFrame);
    }
    if (!_paying) return;
    // A reward only ever adds; what is spent meanwhile is no part of the pay.
    if (change.ChangeDelta <= 0 || !pocket.Definition()) return;
    _paying->Grant[pocket.Definition()->SaveID()] += change.ChangeDelta;
    // A gain after the record widens the saved grant too: 100 before it and 50 later in that frame
    // are saved as 150.
    if (_paying->RecordedInFrame) Save().PaidGrants[_paying->Transaction] = _paying->Grant;
}

// Adds the id once and saves the grant gathered so far. The payment stays open for the rest of the
// frame, so that OnGlobalChange can add late gains to it.
void BaseCurrencyManager::RecordPurchasePaid(const std::string& transactionID) {
    CurrencySave& save = Save();
    std::vector<std::string>& paid = save.PaidPurchases;
    const bool paying = _paying && _paying->Transaction == transactionID && !_paying->RecordedInFrame;
    if (!transactionID.empty() && std::ranges::find(paid, transactionID) == paid.end()) {
        paid.push_back(transactionID);
        if (paying) {
            save.PaidGrants[transactionID] = _paying->Grant;
            _paying->RecordedInFrame = Time::FrameCount();
        }
    }
    // Still unrecorded here means that the id was already in the list. The payment ends, so that
    // later gains aren't credited to it, and the grant saved the first time stands.
    if (paying && !_paying->RecordedInFrame) _paying.reset();
    // Ids are appended, so the oldest are at the front: of 201, the first goes. Its grant goes
    // with it in the next line.
    if (paid.size() > PAID_PURCHASES_KEPT) paid.erase(paid.begin(), paid.end() - PAID_PURCHASES_KEPT);
    save.PaidGrants.EraseIf([&](const auto& entry) { return std::ranges::find(paid, entry.first) == paid.end(); });
    // With the balances and whatever else the purchase granted in the frame's batch, which the store waits for
    // before it finishes the transaction; written at once, it would land without them.
    _storage->SetDirty(DirtyFlag::OnEndOfFrame);
}

// A purchase comes before any ledger key, and the last key begun before those around it. A payment
// recorded in an earlier frame is closed first, as this is also reached without OnGlobalChange. An
// open entry's key is "~" and 16 hex digits, from 8 random bytes.
LedgerEntry& BaseCurrencyManager::CurrentEntry() {
    if (_paying && _paying->RecordedInFrame && *_paying->RecordedInFrame != Time::FrameCount()) _paying.reset();
    if (_paying) return EntryOf(_paying->Transaction);
    if (!_ledgerKeys.empty()) return EntryOf(_ledgerKeys.back());
    // An id of its own, which no other install's change bears, nor this install's in another run: not from the game's
    // seed, which two installs or two runs may share.
    if (_openEntry.empty()) _openEntry = "~" + Crypto::ToHex(Crypto::RandomBytes(8));
    return EntryOf(_openEntry);
}

// Finds the newest entry with this key, or appends one. The reference holds only until another
// entry is added, which may shift or reallocate the vector.
LedgerEntry& BaseCurrencyManager::EntryOf(const std::string& key) {
    std::vector<LedgerEntry>& ledger = Save().Ledger;
    const auto found = std::ranges::find(ledger.rbegin(), ledger.rend(), key, &LedgerEntry::Key);
    if (found != ledger.rend()) return *found;
    // Leaves 499 of 500, so that the new entry brings the ledger back to its limit and not beyond
    // it.
    if (ledger.size() >= LEDGER_KEPT) ledger.erase(ledger.begin(), ledger.end() - (LEDGER_KEPT - 1));
    return ledger.emplace_back(LedgerEntry{.Key = key});
}

void BaseCurrencyManager::RecordLedgerRise(const std::string& path, double rise) {
    // A rise of zero leaves before CurrentEntry, which would otherwise open an entry for nothing.
    if (!_storage || rise == 0) return;
    CurrentEntry().Rises[path] += rise;
    _storage->SetDirty(DirtyFlag::OnEndOfFrame);
}

void BaseCurrencyManager::RecordLedgerOnce(const std::string& path, const std::vector<CurrencyAmount>& madeGood) {
    if (!_storage) return;
    LedgerEntry& entry = CurrentEntry();
    // Set and not added to, so a path recorded twice in one entry still reads 1.
    entry.Rises[path] = 1;
    for (const CurrencyAmount& amount : madeGood) {
        if (amount.CurrencyDefinition())
            entry.MadeGood[amount.CurrencyDefinition()->SaveID()] += amount.GetValue<double>();
    }
    _storage->SetDirty(DirtyFlag::OnEndOfFrame);
}

// Rebooks amounts from the current entry to the one under the key, and touches no balance: moving
// 50 takes 50 off the one and adds 50 to the other, so the ledger's total stays the same.
void BaseCurrencyManager::MoveToLedgerKey(const std::string& key, const OrderedMap<std::string, double>& amounts) {
    if (!_storage || amounts.empty()) return;
    LedgerEntry& from = CurrentEntry();
    for (const auto& [currency, amount] : amounts) from.Balances[currency] -= amount;
    // Made after the other is done with: making it may move the ledger's elements.
    LedgerEntry& to = EntryOf(key);
    for (const auto& [currency, amount] : amounts) to.Balances[currency] += amount;
    _storage->SetDirty(DirtyFlag::OnEndOfFrame);
}

CurrencySave& BaseCurrencyManager::Save() const {
    if (!_storage) throw Exception("Called when CurrencyManager is not yet initialized");
    return _storage->Data();
}

// Compares the global wallet's save object with the one now in the storage; a different one means
// that the data was replaced. The wallets are rebound and not made anew, so references that
// callers hold stay valid.
void BaseCurrencyManager::FollowSave() const {
    const Ref<WalletSave> global = OrNew(Save().Global);
    if (_globalWallet->IsBoundTo(*global)) return;
    // Another copy's ledger: what changes next is this copy's.
    _openEntry.clear();
    _globalWallet->Rebind(global);
    // Only wallets already made need this; GetOrCreateCustomWallet builds the others from the
    // current save. One that the new save lacks gets an empty record.
    for (const Ref<Wallet>& wallet : _customWallets.Values()) wallet->Rebind(OrNew(Save().Custom[wallet->WalletID()]));
}

void BaseCurrencyManager::Regenerate() {
    // Frame updates may come before loading has opened the storage, and Save would throw then.
    if (!_storage) return;
    FollowSave();
    for (const Ref<CurrencyPocketRegen>& pocket : _regenerating) pocket->Regenerate();
}

}  // namespace Korrin
