#pragma once

#include <map>
#include <optional>
#include <string>

#include "Engine/Json/Json.h"

namespace App {

class GameDriver;

/// What the automatic player does before a run. Each function makes one move, and answers false when it has none.
namespace CampaignChores {

/// Claims every star chest, and ends on the furthest stage in its normal mode.
bool CollectStarChests(GameDriver& game);
/// Buys every upgrade that it can pay for, the keep's first, and equips as the keep the tower with the highest level.
bool TendTowers(GameDriver& game);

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
