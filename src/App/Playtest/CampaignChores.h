#pragma once

namespace App {

class GameDriver;

/// What the automatic player does before a run. Each function makes one move, and answers false when it has none.
namespace CampaignChores {

/// Claims every star chest, and ends on the furthest stage in its normal mode.
bool CollectStarChests(GameDriver& game);
/// Buys every upgrade that it can pay for, the hero's first, and equips the hero with the highest level.
bool TendTowers(GameDriver& game);

}  // namespace CampaignChores

}  // namespace App
