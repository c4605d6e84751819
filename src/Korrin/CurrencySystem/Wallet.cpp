/*
 * Keeps one pocket per currency definition and sends balance changes through it, while the
 * wallet's save supplies the entry behind each pocket. Changes get their pocket from
 * RequirePocket, which may create it; affordability checks use FindPocket, which does not. A
 * pocket's change signal is passed on through the wallet's own, so a listener needs to know just
 * the wallet. Rebind swaps the save under pockets that live on, so pointers to them stay valid.
 */
#include "Korrin/CurrencySystem/Wallet.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyDefinitionsTranslator.h"
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"
#include "Korrin/CurrencySystem/CurrencySave.h"

namespace Korrin {

Wallet::Wallet(std::string walletID, Ref<WalletSave> save, Weak<IDirtyFlag> saving)
    : _walletID(std::move(walletID)), _saving(saving) {
    // Going through Rebind gives the saved currencies their pockets from the start. A null save is
    // replaced by a fresh one, because SaveOf dereferences _save without a check.
    Rebind(save ? save : New<WalletSave>());
}

Weak<CurrencyPocket> Wallet::GetCurrencyPocket(const Ref<ABaseCurrencyDefinition>& currency) {
    if (!currency) {
        Debug::LogError("[Wallet] Trying to get currency pocket with 'null' currencyDefinition");
        return nullptr;
    }
    // A pocket that exists is served before the other checks, so switching AutoCreatePockets off
    // does not cut off currencies already held.
    if (CurrencyPocket* pocket = FindPocket(currency)) return pocket;
    if (currency->UniqueID().empty()) {
        Debug::LogError("[Wallet] Trying to get currency pocket with 'null' or empty ID");
        return nullptr;
    }
    return CanHoldCurrency(currency) ? &GetOrCreatePocket(*currency) : nullptr;
}

CurrencyPocket& Wallet::GetOrCreatePocket(ABaseCurrencyDefinition& currency) {
    // Looks again because Rebind comes here directly, and a second pocket for the same definition
    // would split its balance. AutoCreatePockets is not asked here, so saved currencies get their
    // pockets even when it is off.
    if (CurrencyPocket* pocket = FindPocket(&currency)) return *pocket;
    if (auto* regen = Cast<CurrencyDefinitionRegenInt>(&currency)) {
        _pockets.push_back(New<CurrencyPocketRegen>(regen, SaveOf(currency), _saving));
    } else {
        _pockets.push_back(New<CurrencyPocket>(&currency, SaveOf(currency), _saving));
    }
    _pockets.back()->SignalOnCurrencyChange.AddListener(this, &Wallet::OnPocketChanged);
    return *_pockets.back();
}

bool Wallet::CanHoldCurrency(const Ref<ABaseCurrencyDefinition>& currency) const {
    if (!currency) return false;
    // A currency already held passes as it is; the validity and ID checks apply to pockets still
    // to be created.
    return FindPocket(currency) || (AutoCreatePockets && currency->IsValid() && !currency->UniqueID().empty());
}

void Wallet::AddCurrency(const CurrencyAmount& amount, DirtyFlag flag) {
    if (CurrencyPocket* pocket = RequirePocket(amount)) pocket->Add(amount.GetValue<double>(), flag);
}

Ref<CurrencyPocketChangeEntry> Wallet::AddCurrencySilent(const CurrencyAmount& amount, DirtyFlag flag) {
    CurrencyPocket* pocket = RequirePocket(amount);
    return pocket ? pocket->AddSilent(amount.GetValue<double>(), flag) : New<CurrencyPocketChangeEntry>();
}

Ref<CurrencyPocketChangeEntry> Wallet::FakeAddCurrency(const CurrencyAmount& amount) {
    CurrencyPocket* pocket = RequirePocket(amount);
    if (!pocket) return New<CurrencyPocketChangeEntry>();
    // The change pairs the added amount with the resulting sum: 5 on a balance of 25 gives 5 and
    // 30, while the pocket stays at 25. The pocket itself may still be created by the lookup
    // above.
    const CurrencyChange change{amount.GetValue<double>(), pocket->GetCurrencyAmount().Add(amount).GetValue<double>()};
    return New<CurrencyPocketChangeEntry>(change, *pocket);
}

void Wallet::AddToCurrencyDisplayValue(const CurrencyAmount& amount) {
    if (CurrencyPocket* pocket = RequirePocket(amount)) pocket->AddToDisplayValue(amount.GetValue<double>());
}

void Wallet::SetCurrency(const CurrencyAmount& amount, DirtyFlag flag) {
    if (CurrencyPocket* pocket = RequirePocket(amount)) pocket->Set(amount.GetValue<double>(), flag);
}

bool Wallet::HasEnoughCurrency(const CurrencyAmount& amount) const {
    if (amount.IsFree()) return true;
    // A question about the balance creates no pocket, so a currency without one counts as not
    // covered, whatever its starting amount. A balance equal to the price is enough.
    const CurrencyPocket* pocket = FindPocket(amount.CurrencyDefinition());
    return pocket && pocket->GetCurrencyAmount().CompareTo(amount) >= 0;
}

bool Wallet::HasEnoughCurrencyTotal(std::span<const CurrencyAmount> amounts) const {
    // Costs of 30 and 40 in one currency are checked as 70, so a balance of 50 fails although it
    // covers either one alone.
    return std::ranges::all_of(CurrencyAmount::SumUp(amounts),
                               [this](const CurrencyAmount& sum) { return HasEnoughCurrency(sum); });
}

bool Wallet::SpendCurrency(const CurrencyAmount& amount, DirtyFlag flag) {
    // A negative amount has to stop here: the multiplication below would turn -5 into a gain of 5.
    if (amount.IsFree() || amount.IsNegative()) return true;
    // Read before the deduction, since the balance left afterwards no longer tells whether the
    // price was covered.
    const bool covered = HasEnoughCurrency(amount);
    AddCurrency(amount.Multiply(-1), flag);
    return covered;
}

bool Wallet::TrySpendCurrency(std::span<const CurrencyAmount> amounts, DirtyFlag flag) {
    if (!HasEnoughCurrencyTotal(amounts)) return false;
    // Every sum has passed the check before the first is taken, so a shortage in one currency
    // leaves the others untouched. Spending sums also makes costs of 30 and 40 in one currency a
    // single change of -70.
    for (const CurrencyAmount& sum : CurrencyAmount::SumUp(amounts)) SpendCurrency(sum, flag);
    return true;
}

void Wallet::Rebind(Ref<WalletSave> save) {
    _save = std::move(save);
    // Walks a copy, so that a pocket added meanwhile cannot invalidate the loop. A pocket that the
    // new save lacks gets a fresh entry from SaveOf, so its old balance is not carried over.
    for (const Ref<CurrencyPocket>& pocket : std::vector(_pockets)) pocket->Rebind(SaveOf(*pocket->Definition()));
    for (const std::string& id : _save->Pockets.Keys()) {
        // An ID without a definition gets no pocket, but its entry is left in the save.
        if (const auto currency = CurrencyDefinitionsTranslator::Instance()->TryGetDefinition(id)) {
            GetOrCreatePocket(*currency);
        }
    }
}

CurrencyPocket* Wallet::FindPocket(const Ref<ABaseCurrencyDefinition>& currency) const {
    const auto found = std::ranges::find(_pockets, currency, &CurrencyPocket::Definition);
    return found == _pockets.end() ? nullptr : found->Get();
}

CurrencyPocket* Wallet::RequirePocket(const CurrencyAmount& amount) {
    CurrencyPocket* pocket = GetCurrencyPocket(amount.CurrencyDefinition()).Get();
    // An amount without a currency has no ID to print, and GetCurrencyPocket has already logged
    // it.
    if (!pocket && amount) {
        Debug::LogErrorFormat("[Wallet] Currency with ID '{}' not available", amount.CurrencyDefinition()->UniqueID());
    }
    return pocket;
}

Ref<PocketSave> Wallet::SaveOf(const ABaseCurrencyDefinition& currency) {
    // The reference points into the save's own map, so assigning to it below stores the new entry
    // there.
    Ref<PocketSave>& saved = _save->Pockets[currency.SaveID()];
    if (saved) return saved;
    saved = New<PocketSave>();
    // The starting amount goes to a new entry of the global wallet alone. A balance spent down to
    // 0 has an entry already, and is not topped up on loading.
    if (_walletID == GLOBAL_ID) saved->Value = currency.StartingAmount();
    return saved;
}

void Wallet::OnPocketChanged(CurrencyPocket& pocket, const CurrencyChange& change) {
    SignalOnCurrencyChange.Dispatch(pocket, change);
}

}  // namespace Korrin
