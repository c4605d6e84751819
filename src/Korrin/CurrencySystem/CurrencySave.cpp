#include "Korrin/CurrencySystem/CurrencySave.h"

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

REFLECT(CurrencySave, ASaveObject) {
    FIELD(Global).Json("Global").Replace();
    FIELD(Custom).Json("Custom").Replace();
    FIELD(PaidPurchases).Json("Paid").Replace();
}

void PocketSave::RefuseNonsense() {
    // JSON can spell NaN and the infinities as text, and no balance was ever either.
    if (!std::isfinite(Value)) throw JsonException("a balance must be a finite number");
}

void CurrencySave::WriteDefaults() {
    Global = New<WalletSave>();
    Custom = {};
    PaidPurchases = {};
}

}  // namespace Korrin
