/*
 * Describes how balances and purchase records are written as JSON, and merges the paid purchases
 * of one save into another. A pocket is checked after it is read, and a balance that is not finite
 * raises an error.
 */
#include "Korrin/CurrencySystem/CurrencySave.h"

#include <algorithm>
#include <cmath>

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(PocketSave, Object) {
    type.AfterRead(&PocketSave::RefuseNonsense);
    FIELD(Value).Json("V");
    FIELD(RegenStart).Json("Regen").OmitDefault();
}

REFLECT(WalletSave, Object) {
    FIELD(Pockets).Json("Pockets");
}

REFLECT_STRUCT(LedgerEntry) {
    FIELD(Key).Json("k");
    FIELD(Balances).Json("c").OmitDefault();
    FIELD(Rises).Json("n").OmitDefault();
    FIELD(MadeGood).Json("g").OmitDefault();
}

REFLECT(CurrencySave, ASaveObject) {
    FIELD(Global).Json("Global").Replace();
    FIELD(Custom).Json("Custom").Replace();
    FIELD(PaidPurchases).Json("Paid").Replace();
    FIELD(PaidGrants).Json("Grants").Replace();
    FIELD(Ledger).Json("Ledger").Replace().OmitDefault();
}

void PocketSave::RefuseNonsense() {
    // JSON can spell NaN and the infinities as text, and no balance was ever either.
    if (!std::isfinite(Value)) throw JsonException("a balance must be a finite number");
}

void CurrencySave::WriteDefaults() {
    Global = New<WalletSave>();
    Custom = {};
    PaidPurchases = {};
    PaidGrants = {};
    Ledger = {};
}

// Transactions are matched by id, so a second call with the same save adopts nothing. If this save
// holds A and B and the other holds B, C and D, the answer is 2, even if only C has a recorded
// grant to add.
int CurrencySave::AdoptPurchasesOf(const CurrencySave& other) {
    int adopted = 0;
    for (const std::string& transaction : other.PaidPurchases) {
        if (std::ranges::find(PaidPurchases, transaction) != PaidPurchases.end()) continue;
        PaidPurchases.push_back(transaction);
        ++adopted;
        const PaidGrant* grant = other.PaidGrants.Find(transaction);
        if (!grant) continue;
        if (!Global) Global = New<WalletSave>();
        for (const auto& [currency, amount] : *grant) {
            Ref<PocketSave>& pocket = Global->Pockets[currency];
            if (!pocket) pocket = New<PocketSave>();
            // Goes straight into the saved value, with no limit or signal; a CurrencyPocket
            // applies its limit when it is built on this save or rebound to it.
            pocket->Value += amount;
        }
        PaidGrants[transaction] = *grant;
    }
    return adopted;
}

}  // namespace Korrin
