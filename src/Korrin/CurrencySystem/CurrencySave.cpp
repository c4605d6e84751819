#include "Korrin/CurrencySystem/CurrencySave.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(PocketSave, Object) {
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

void CurrencySave::WriteDefaults() {
    Global = New<WalletSave>();
    Custom = {};
    PaidPurchases = {};
}

}  // namespace Korrin
