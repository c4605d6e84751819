#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Json/Json.h"

namespace App {

class GameDriver;

/// What the automatic player does before a run. Each function makes one move, and answers false when it has none.
namespace CampaignChores {

/// Claims every star chest, and ends on the furthest stage in its normal mode.
bool CollectStarChests(GameDriver& game);
/// Buys every upgrade that it can pay for, the keep's first, and equips as the keep the tower with the highest level.
bool TendTowers(GameDriver& game);

/// Goes to the first stage whose hard mode is open and not yet won (or else the last that is open), in hard mode.
bool ChooseHardStage(GameDriver& game);
/// Claims a finished daily quest or an achievement's step, one a call, and leaves the quests when none waits.
bool ClaimQuests(GameDriver& game);
/// Claims the tiers of the season's pass that wait, and closes it after.
bool ClaimPassTiers(GameDriver& game);
/// Builds the base's coin mine and hearth once it can pay for them, collects the coins that they made, and watches the
/// video that digs the mine's cart of the day.
bool CollectBaseYields(GameDriver& game);
/// Buys energy for gems in the shop, when the player has the gems. It answers false once there is energy for a run.
bool BuyEnergy(GameDriver& game);
/// Buys the shop's best sack of coins for gems when the next talent is out of reach, keeping the gems of an energy
/// refill back.
bool BuyCoins(GameDriver& game);
/// Buys the smallest gem pack through the store's sheet, once in the player's life.
bool BuyFirstGemPack(GameDriver& game);

/// Where the balances of the wallet went. Each change is put down to the move made before it, so that a reward that
/// lands a few frames after its tap is still its own.
class Ledger {
public:
    /// Puts what changed since the last call down to the move made then, and remembers the move made now.
    void Count(std::string_view move);
    /// By move and currency, what came in and what went out, as [in, out], since the last call.
    Engine::Json Take();

private:
    std::string Cause(const std::string& currency, int change) const;

    std::optional<Engine::Json> _wallet;
    std::string _move;
    std::map<std::string, std::map<std::string, std::pair<int, int>>> _moves;
};

/// What the shop gives away: the free crate of the energy supplies, a free deal of the day, and a fresh set of deals
/// for a video. It counts what they paid.
class FreeOffers {
public:
    bool Take(GameDriver& game);
    /// Balances gained since the last call, by currency.
    Engine::Json TakeGains();

private:
    bool TryTake(GameDriver& game, const std::string& key, std::string_view button);
    void CountGains();

    Engine::Json _gains = Engine::Json::MakeObject();
    std::optional<Engine::Json> _walletBefore;  ///< From just before the last tap on an offer.
    std::map<std::string, int> _attempts;       ///< Taps on each offer since the last gains were taken.
};

}  // namespace CampaignChores

}  // namespace App
