/*
 * Turns what happens at the lucky draw into analytics events. The handlers set up in
 * RegisterListeners skip an event without a module, look up the season's id and pass the rest to
 * the Track methods. TrackWheelSpin is the centre: after its own event it may send one more, for
 * points gained or for a jackpot. OnFreeSpin, OnSingleSpin and OnMultiSpin reach it through
 * ReportSpin, for callers that have the drawn records but no spin event.
 */
#include "Entities/Seasonality/LuckyDraw/LuckyDrawAnalyticsModule.h"

#include "Engine/Format/Culture.h"
#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Rewards/RewardsAnalytics.h"

namespace Entities {

REFLECT(LuckyDrawAnalyticsModule, AAnalyticsModule) {}

void LuckyDrawAnalyticsModule::RegisterListeners() {
    AAnalyticsModule::RegisterListeners();
    AGame::OnServiceWeak<SeasonalityManager>({this, &LuckyDrawAnalyticsModule::OnSeasonality});
    RegisterEventHandler(&LuckyDrawAnalyticsModule::OnSpin);
    RegisterEventHandler(&LuckyDrawAnalyticsModule::OnClaimed);
    RegisterEventHandler(&LuckyDrawAnalyticsModule::OnOpened);
}

// Empty when the module has no parent season or the season has no id; the event is still sent,
// with an empty season_id.
std::string LuckyDrawAnalyticsModule::SeasonId(const LuckyDrawModule& module) {
    const SeasonInstance* season = module.ParentSeason();
    return season && season->ID() ? season->ID()->ID() : std::string();
}

std::string LuckyDrawAnalyticsModule::SpinTypeName(LuckyDrawSpinType type) {
    switch (type) {
        case LuckyDrawSpinType::Free: return "free";
        case LuckyDrawSpinType::Single: return "single";
        case LuckyDrawSpinType::Multi: return "multi";
    }
    return "unknown";
}

// Compares with the very strings SpinTypeName returns, so a name changed there without a change
// here is reported as "unknown".
std::string LuckyDrawAnalyticsModule::GetCostType(const std::string& spinType) {
    if (spinType == "free") return "free";
    if (spinType == "single" || spinType == "multi") return "soft_currency";
    return "unknown";
}

std::string LuckyDrawAnalyticsModule::GetRewardsList(const std::vector<const RollTableRecord*>& records) {
    std::string list;
    for (const RollTableRecord* record : records) {
        // Skipped before the comma is added, so a null record leaves no empty entry in the list.
        if (!record) continue;
        if (!list.empty()) list += ",";
        const std::string name = record->RewardPreset() ? record->RewardPreset()->TypeName() : "unknown";
        // Not the player's culture: a decimal comma ("0,5") would split an entry of this comma-joined list in two.
        list += Format(Culture::Invariant(), "{0}:{1}", name, record->Frequency());
    }
    return list;
}

// Both spin counts come from saved data: total_spins from the persistent counters, session_spins
// from the season module's own save data rather than from a count since the game started.
void LuckyDrawAnalyticsModule::TrackWheelOpened(const LuckyDrawModule& module, const std::string& seasonId) {
    LogEvent("lucky_wheel_opened")
        .Param("season_id", seasonId)
        .Param("total_spins", module.TotalDrawCount())
        .Param("session_spins", module.DrawCount())
        .Param("lucky_points_before", module.CurrentLuckyPoints())
        .Param("points_to_jackpot", module.LuckyPointsForGuaranteedReward() - module.CurrentLuckyPoints());
}

void LuckyDrawAnalyticsModule::TrackWheelSpin(const LuckyDrawModule& module, const std::string& seasonId,
                                              const std::string& spinType, int spinCount, int luckyPointsBefore,
                                              int luckyPointsAfter, const std::vector<const RollTableRecord*>& rewards,
                                              bool isJackpot) {
    // Negative when a jackpot has reset the points: 90 before and 0 after give -90.
    const int gained = luckyPointsAfter - luckyPointsBefore;
    LogEvent("lucky_wheel_spin")
        .Param("season_id", seasonId)
        .Param("spin_type", spinType)
        .Param("spin_count", spinCount)
        .Param("total_spins", module.TotalDrawCount())
        .Param("session_spins", module.DrawCount())
        .Param("lucky_points_before", luckyPointsBefore)
        .Param("lucky_points_after", luckyPointsAfter)
        .Param("lucky_points_gained", gained)
        .Param("points_to_jackpot", module.LuckyPointsForGuaranteedReward() - luckyPointsAfter)
        .Param("is_jackpot", isJackpot ? 1 : 0)
        .Param("rewards_list", GetRewardsList(rewards))
        .Param("cost_type", GetCostType(spinType));
    // The sign of the gain does not rule out a jackpot. If a draw of ten starts at 0 points, hits
    // the jackpot first and then earns 1 point on each of the other nine, it gains 9. Testing
    // isJackpot as well keeps the two follow-up events apart.
    if (gained > 0 && !isJackpot) TrackLuckyPointsGained(module, seasonId, gained, luckyPointsAfter);
    if (isJackpot) TrackJackpotHit(module, seasonId, spinCount);
}

void LuckyDrawAnalyticsModule::TrackLuckyPointsGained(const LuckyDrawModule& module, const std::string& seasonId,
                                                      int pointsGained, int currentPoints) {
    const int threshold = module.LuckyPointsForGuaranteedReward();
    // A threshold of 0 is allowed by the module's field, so it is caught before the division. 30
    // points of 120 give 25 percent; the share can pass 100, as 30 points of 25 give 120, because
    // reached points stay until the next draw resets them.
    const float share = threshold == 0 ? 0.0f : static_cast<float>(currentPoints) / static_cast<float>(threshold);
    LogEvent("lucky_points_gained")
        .Param("season_id", seasonId)
        .Param("lucky_points_gained", pointsGained)
        .Param("lucky_points_after", currentPoints)
        .Param("points_to_jackpot", threshold - currentPoints)
        .Param("pity_progress_percent", static_cast<double>(share * 100.0f));
}

// spin_count is the size of the whole draw, not the place of the jackpot in it: a hit on the third
// of ten spins reports 10.
void LuckyDrawAnalyticsModule::TrackJackpotHit(const LuckyDrawModule& module, const std::string& seasonId,
                                               int spinCount) {
    LogEvent("lucky_points_jackpot")
        .Param("season_id", seasonId)
        .Param("spin_count", spinCount)
        .Param("total_spins", module.TotalDrawCount());
}

void LuckyDrawAnalyticsModule::TrackRewardClaimed(const LuckyDrawModule& module, const std::string& seasonId,
                                                  const Ref<IRewardInstance>& reward, const std::string& spinType) {
    // Held by reference so that the two helpers below add the reward's parameters to this same
    // event.
    AnalyticsEvent& event = LogEvent("lucky_wheel_reward_claimed")
                                .Param("season_id", seasonId)
                                .Param("spin_type", spinType)
                                .Param("total_spins", module.TotalDrawCount());
    RewardsAnalytics::ParamRewards(event, reward);
    CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(event, reward);
}

void LuckyDrawAnalyticsModule::ReportSpin(const LuckyDrawModule& module, const std::string& seasonId,
                                          LuckyDrawSpinType type, int spinCount,
                                          const std::vector<const RollTableRecord*>& rewards) {
    // With the same points before and after, the gain is 0 and no lucky_points_gained event
    // follows; a jackpot among the records still sends its own.
    const int points = module.CurrentLuckyPoints();
    TrackWheelSpin(module, seasonId, SpinTypeName(type), spinCount, points, points, rewards, module.IsJackpot(rewards));
}

void LuckyDrawAnalyticsModule::OnFreeSpin(const LuckyDrawModule& module, const std::string& seasonId,
                                          const std::vector<const RollTableRecord*>& rewards) {
    ReportSpin(module, seasonId, LuckyDrawSpinType::Free, 1, rewards);
}

void LuckyDrawAnalyticsModule::OnSingleSpin(const LuckyDrawModule& module, const std::string& seasonId,
                                            const std::vector<const RollTableRecord*>& rewards) {
    ReportSpin(module, seasonId, LuckyDrawSpinType::Single, 1, rewards);
}

void LuckyDrawAnalyticsModule::OnMultiSpin(const LuckyDrawModule& module, const std::string& seasonId,
                                           const std::vector<const RollTableRecord*>& rewards, int spinCount) {
    ReportSpin(module, seasonId, LuckyDrawSpinType::Multi, spinCount, rewards);
}

// The points come from the event, which recorded them on both sides of the draw; the module itself
// knows just its current value.
void LuckyDrawAnalyticsModule::OnSpin(const LuckyDrawSpinEvent& spin) {
    if (!spin.Module) return;
    TrackWheelSpin(*spin.Module, SeasonId(*spin.Module), SpinTypeName(spin.SpinType), spin.SpinCount,
                   spin.LuckyPointsBefore, spin.LuckyPointsAfter, spin.Records, spin.IsJackpot);
}

// The module raises this event after a successful visual claim. Rewards handed over by its silent
// path raise none and are not counted here.
void LuckyDrawAnalyticsModule::OnClaimed(const LuckyDrawRewardClaimedEvent& claimed) {
    if (claimed.Module) {
        TrackRewardClaimed(*claimed.Module, SeasonId(*claimed.Module), claimed.Reward, SpinTypeName(claimed.SpinType));
    }
}

void LuckyDrawAnalyticsModule::OnOpened(const LuckyDrawOpenedEvent& opened) {
    if (opened.Module) TrackWheelOpened(*opened.Module, SeasonId(*opened.Module));
}

}  // namespace Entities
