#pragma once

#include "Korrin/CurrencySystem/CurrencyPocket.h"

namespace Korrin {

class WalletSave;

/// A set of pockets. Changing a currency that it cannot hold is logged, and does nothing.
class Wallet final : public Object {
public:
    static constexpr const char* GLOBAL_ID = "Global";

    /// Without a save it lives in memory only.
    explicit Wallet(std::string walletID, Ref<WalletSave> save = nullptr, Weak<IDirtyFlag> saving = nullptr);

    const std::string& WalletID() const { return _walletID; }
    const std::vector<Ref<CurrencyPocket>>& Pockets() const { return _pockets; }
    /// Null for a currency that it does not hold, unless AutoCreatePockets is set.
    Weak<CurrencyPocket> GetCurrencyPocket(const Ref<ABaseCurrencyDefinition>& currency);
    CurrencyPocket& GetOrCreatePocket(ABaseCurrencyDefinition& currency);
    bool CanHoldCurrency(const Ref<ABaseCurrencyDefinition>& currency) const;

    void AddCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    /// Raises the real value only. The entry is never null, but invalid if nothing was added.
    [[nodiscard]] Ref<CurrencyPocketChangeEntry> AddCurrencySilent(const CurrencyAmount& amount,
                                                                   DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    /// An entry as if the amount had been added.
    [[nodiscard]] Ref<CurrencyPocketChangeEntry> FakeAddCurrency(const CurrencyAmount& amount);
    void AddToCurrencyDisplayValue(const CurrencyAmount& amount);
    void SetCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame);

    bool HasEnoughCurrency(const CurrencyAmount& amount) const;
    /// Sums the amounts of each currency first.
    bool HasEnoughCurrencyTotal(std::span<const CurrencyAmount> amounts) const;
    /// Takes the amount, or all there is; true if that covered it. A negative amount takes nothing.
    bool SpendCurrency(const CurrencyAmount& amount, DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    /// All or nothing.
    bool TrySpendCurrency(std::span<const CurrencyAmount> amounts, DirtyFlag flag = DirtyFlag::OnEndOfFrame);

    /// Takes its balances from a save that has replaced its own.
    void Rebind(Ref<WalletSave> save);
    bool IsBoundTo(const WalletSave& save) const { return _save.Get() == &save; }

    bool AutoCreatePockets = false;
    /// For every change of a pocket's real value.
    CurrencyPocket::ChangeSignal SignalOnCurrencyChange;

private:
    CurrencyPocket* FindPocket(const Ref<ABaseCurrencyDefinition>& currency) const;
    CurrencyPocket* RequirePocket(const CurrencyAmount& amount);
    Ref<PocketSave> SaveOf(const ABaseCurrencyDefinition& currency);
    void OnPocketChanged(CurrencyPocket& pocket, const CurrencyChange& change);

    std::string _walletID;
    Ref<WalletSave> _save;
    Weak<IDirtyFlag> _saving;
    std::vector<Ref<CurrencyPocket>> _pockets;
};

}  // namespace Korrin
