#pragma once

#include "Korrin/CurrencySystem/CurrencySave.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/JsonDataStorage.h"

namespace Korrin {

class CurrencyPocketRegen;

/// Keeps the wallets in the currency save, and refills the currencies that regenerate.
class BaseCurrencyManager : public ALoadableServiceManager<ICurrencyManager>, public ICurrencyManager {
    REFLECTED(BaseCurrencyManager);

public:
    // These throw until the manager has loaded.
    Wallet& GlobalWallet() const override;
    bool ContainsCustomWallet(const std::string& walletID) const override;
    Weak<Wallet> TryGetCustomWallet(const std::string& walletID) override;
    Wallet& GetOrCreateCustomWallet(const std::string& walletID) override;
    bool WasPurchasePaid(const std::string& transactionID) const override;
    void RecordPurchasePaid(const std::string& transactionID) override;
    void BeginPurchasePay(const std::string& transactionID) override;
    void BeginLedgerKey(const std::string& key) override { _ledgerKeys.push_back(key); }
    void EndLedgerKey() override {
        if (!_ledgerKeys.empty()) _ledgerKeys.pop_back();
    }
    void RecordLedgerRise(const std::string& path, double rise) override;
    void RecordLedgerOnce(const std::string& path, const std::vector<CurrencyAmount>& madeGood) override;
    void MoveToLedgerKey(const std::string& key, const OrderedMap<std::string, double>& amounts) override;
    void SealLedger() override { _openEntry.clear(); }
    /// The wallets as they are saved, with the record of what was paid.
    const CurrencySave& SaveData() const { return Save(); }

    /// How many paid transactions are remembered. A store delivers an unfinished one again within days, not hundreds
    /// of purchases later.
    static constexpr size_t PAID_PURCHASES_KEPT = 200;
    /// How many ledger entries are kept. An install opens one a run and one an upload besides the rewards', and the
    /// other install reads the cloud within days, not hundreds of entries later.
    static constexpr size_t LEDGER_KEPT = 500;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnFrameUpdate() override { Regenerate(); }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    CurrencySave& Save() const;
    /// Moves the wallets over when the save has been cleared, or replaced by one from the cloud.
    void FollowSave() const;
    void Regenerate();
    void OnGlobalChange(CurrencyPocket& pocket, CurrencyChange change);
    /// The entry that the change being made belongs to, made when there is none.
    LedgerEntry& CurrentEntry();
    LedgerEntry& EntryOf(const std::string& key);

    std::string _SaveID = "_CRC";

    Ref<JsonDataStorageDirty<CurrencySave>> _storage;
    Ref<Wallet> _globalWallet;
    OrderedMap<std::string, Ref<Wallet>> _customWallets;  ///< Those that have been asked for.
    std::vector<Ref<CurrencyPocketRegen>> _regenerating;
    /// The transaction being paid, what the global wallet has gained since it began, and the frame of its record.
    struct Paying {
        std::string Transaction;
        PaidGrant Grant;
        std::optional<int64_t> RecordedInFrame;
    };
    std::optional<Paying> _paying;
    std::vector<std::string> _ledgerKeys;
    /// The key of the entry that keyless changes go to; empty: the next one opens a new entry.
    mutable std::string _openEntry;
};

}  // namespace Korrin
