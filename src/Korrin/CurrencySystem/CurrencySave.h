#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Time/DateTime.h"
#include "Korrin/Saving/ASaveObject.h"

namespace Korrin {

/// The saved part of a pocket.
class PocketSave final : public Object {
    REFLECTED(PocketSave);

public:
    double Value = 0;
    /// When the running refill step began. It is kept with the balance, so that the two cannot disagree.
    std::optional<DateTime> RegenStart;

private:
    void RefuseNonsense();
};

/// The pockets of one wallet by currency id. Those of currencies that no longer exist are kept as they are.
class WalletSave final : public Object {
    REFLECTED(WalletSave);

public:
    OrderedMap<std::string, Ref<PocketSave>> Pockets;
};

/// What one paid store transaction put into the global wallet, by currency save id.
using PaidGrant = OrderedMap<std::string, double>;

/// One change of what the player holds that this install made: the global wallet's balances, by currency save id, and
/// the levels and counts that it bought, by `<save id>:<path>` (a path as the cloud merge's rules spell it). Each has a
/// key: a reward's names what it pays for (a transaction, a tier, a day, a quest, a first purchase), so that the same
/// reward claimed on two installs is paid once; any other change has an id of its own. When two installs' copies
/// meet, the entries that the other copy does not hold are replayed on it.
struct LedgerEntry {
    REFLECTED_STRUCT(LedgerEntry);

    std::string Key;
    OrderedMap<std::string, double> Balances;
    OrderedMap<std::string, double> Rises;
    /// Where what this change set can be bought only once and another install bought it meanwhile: what this
    /// payment is made good with, by currency save id.
    OrderedMap<std::string, double> MadeGood;
};

/// All that the player holds.
class CurrencySave final : public ASaveObjectDirty {
    REFLECTED(CurrencySave);

public:
    void WriteDefaults() override;
    /// Takes in every paid transaction of the other save that this one lacks, with what it paid into the global
    /// wallet, so that two copies of one player's wallets that went apart keep every purchase once. Answers how many.
    int AdoptPurchasesOf(const CurrencySave& other);

    Ref<WalletSave> Global;
    OrderedMap<std::string, Ref<WalletSave>> Custom;
    /// The store transactions whose rewards these balances hold, newest last. Kept with the balances, so that a
    /// purchase that the store delivers again after a crash is never paid twice, nor recorded without its pay.
    std::vector<std::string> PaidPurchases;
    /// What each of them paid, for those whose pay was seen. Older saves have none.
    OrderedMap<std::string, PaidGrant> PaidGrants;
    /// What changed the balances and what they bought, oldest first. Written with the balances, so that a change and
    /// its entry land in one batch.
    std::vector<LedgerEntry> Ledger;
};

}  // namespace Korrin
