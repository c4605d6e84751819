#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/CurrencySystem/Wallet.h"

namespace Korrin {

/// The player's wallets. What names no wallet acts on the global one, which has a pocket for every currency.
class ICurrencyManager : public virtual IService {
public:
    virtual Wallet& GlobalWallet() const = 0;
    virtual bool ContainsCustomWallet(const std::string& walletID) const = 0;
    virtual Weak<Wallet> TryGetCustomWallet(const std::string& walletID) = 0;
    virtual Wallet& GetOrCreateCustomWallet(const std::string& walletID) = 0;

    /// Whether the rewards of that store transaction are already in the wallets.
    virtual bool WasPurchasePaid(const std::string& transactionID) const = 0;
    /// Records that they are, and writes the balances and the record at once, in one write. What the global wallet
    /// gained since BeginPurchasePay of the same transaction is recorded as its pay.
    virtual void RecordPurchasePaid(const std::string& transactionID) = 0;
    /// Called before the transaction's rewards are granted, so that the record can hold what they paid.
    virtual void BeginPurchasePay(const std::string& transactionID) {}

    /// Until the matching EndLedgerKey, what the global wallet gains or spends belongs to the ledger entry of that key:
    /// a reward's, so that a merge of two installs' copies pays it once however many of them claimed it.
    virtual void BeginLedgerKey(const std::string& key) {}
    virtual void EndLedgerKey() {}
    /// A level or count that the change being made bought rises by so much: `<save id>:<path>`, the path as the cloud
    /// merge's rules spell it, with `Name[Field=Value]` for an element of a list, and `[Field=Value]` for an object
    /// that holds Field itself (the week that a flag belongs to), when its Field is Value.
    virtual void RecordLedgerRise(const std::string& path, double rise) {}
    /// A flag that the change being made set, and that can be bought only once (a pass's track, a week's premium),
    /// spelled as for RecordLedgerRise. Where another install bought it meanwhile, this payment is made good with
    /// `madeGood` when their copies meet.
    virtual void RecordLedgerOnce(const std::string& path, const std::vector<CurrencyAmount>& madeGood) {}
    /// Moves these amounts of the entry being written to the entry of another key, such as a first purchase's bonus.
    virtual void MoveToLedgerKey(const std::string& key, const OrderedMap<std::string, double>& amounts) {}
    /// The copy that holds the entry being written has been gathered for the cloud: the next change opens another.
    virtual void SealLedger() {}

    Weak<CurrencyPocket> GetCurrencyPocket(const Ref<ABaseCurrencyDefinition>& currency) const {
        return GlobalWallet().GetCurrencyPocket(currency);
    }
    CurrencyPocket::ChangeSignal& SignalOnCurrencyChange() const { return GlobalWallet().SignalOnCurrencyChange; }

    /// What is paid many times a second should pass WithinOneSecond, or the save is written every frame.
    void AddCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame) {
        GlobalWallet().AddCurrency(amount, flag);
    }
    void SetCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame) {
        GlobalWallet().SetCurrency(amount, flag);
    }

    bool HasEnoughCurrency(const CurrencyAmount& amount) const { return GlobalWallet().HasEnoughCurrency(amount); }
    /// Each amount by itself.
    bool HasEnoughCurrency(const std::vector<CurrencyAmount>& amounts) const {
        return std::ranges::all_of(amounts, [this](const CurrencyAmount& amount) { return HasEnoughCurrency(amount); });
    }
    bool HasEnoughCurrencyTotal(const std::vector<CurrencyAmount>& amounts) const {
        return GlobalWallet().HasEnoughCurrencyTotal(amounts);
    }

    /// Takes the amount, or all there is; true if that covered it.
    bool SpendCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame) {
        return GlobalWallet().SpendCurrency(amount, flag);
    }
    /// All or nothing.
    bool TrySpendCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame) {
        return GlobalWallet().TrySpendCurrency(std::span(&amount, 1), flag);
    }
    bool TrySpendCurrency(const std::vector<CurrencyAmount>& amounts, DirtyFlag flag = DirtyFlag::OnEndOfFrame) {
        return GlobalWallet().TrySpendCurrency(amounts, flag);
    }
};

/// Keys what the wallet gains or spends while it lives.
class LedgerKey {
public:
    LedgerKey(Weak<ICurrencyManager> currencies, const std::string& key) : _currencies(std::move(currencies)) {
        if (_currencies) _currencies->BeginLedgerKey(key);
    }
    LedgerKey(const LedgerKey&) = delete;
    LedgerKey& operator=(const LedgerKey&) = delete;
    ~LedgerKey() {
        if (_currencies) _currencies->EndLedgerKey();
    }

private:
    Weak<ICurrencyManager> _currencies;
};

}  // namespace Korrin
