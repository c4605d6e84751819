#pragma once

#include "Entities/Seasonality/LuckyDraw/LuckyDrawModule.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

inline namespace Seasonality {
class SeasonalityManager;
}  // namespace Seasonality

/// Reports the lucky draw: the window opened, each spin with its lucky points, the jackpot and the rewards handed over.
class LuckyDrawAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(LuckyDrawAnalyticsModule);

public:
    /// Listens to the lucky draw's events, and keeps the seasonality service once it is registered.
    void RegisterListeners() override;
    void TrackWheelOpened(const LuckyDrawModule& module, const std::string& seasonId);
    void TrackWheelSpin(const LuckyDrawModule& module, const std::string& seasonId, const std::string& spinType,
                        int spinCount, int luckyPointsBefore, int luckyPointsAfter,
                        const std::vector<const RollTableRecord*>& rewards, bool isJackpot);
    void TrackLuckyPointsGained(const LuckyDrawModule& module, const std::string& seasonId, int pointsGained,
                                int currentPoints);
    void TrackJackpotHit(const LuckyDrawModule& module, const std::string& seasonId, int spinCount);
    void TrackRewardClaimed(const LuckyDrawModule& module, const std::string& seasonId,
                            const Ref<IRewardInstance>& reward, const std::string& spinType);
    /// A spin reported from outside a draw: the lucky points are the module's at the time, before and after alike.
    void OnFreeSpin(const LuckyDrawModule& module, const std::string& seasonId,
                    const std::vector<const RollTableRecord*>& rewards);
    void OnSingleSpin(const LuckyDrawModule& module, const std::string& seasonId,
                      const std::vector<const RollTableRecord*>& rewards);
    void OnMultiSpin(const LuckyDrawModule& module, const std::string& seasonId,
                     const std::vector<const RollTableRecord*>& rewards, int spinCount);

    /// "free", "single" or "multi".
    static std::string SpinTypeName(LuckyDrawSpinType type);
    /// "free", "soft_currency" or "unknown".
    static std::string GetCostType(const std::string& spinType);
    /// "Class:frequency" for each record, joined by ","; the frequency is written the same in every language, since
    /// a German "0,5" would split the list.
    static std::string GetRewardsList(const std::vector<const RollTableRecord*>& records);

private:
    void ReportSpin(const LuckyDrawModule& module, const std::string& seasonId, LuckyDrawSpinType type, int spinCount,
                    const std::vector<const RollTableRecord*>& rewards);
    void OnSpin(const LuckyDrawSpinEvent& spin);
    void OnClaimed(const LuckyDrawRewardClaimedEvent& claimed);
    void OnOpened(const LuckyDrawOpenedEvent& opened);
    static std::string SeasonId(const LuckyDrawModule& module);
    void OnSeasonality(Weak<SeasonalityManager> seasonality) { _seasonality = std::move(seasonality); }

    Weak<SeasonalityManager> _seasonality;
};

}  // namespace Entities
