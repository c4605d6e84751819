#pragma once

#include <optional>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Time/DateTime.h"
#include "Korrin/SpecialOffers/ISpecialOfferDefinition.h"

namespace Korrin {

/// What special offers remember: the running offer, and when each offer was shown, bought and let run out. Times are
/// of the local clock. Whoever holds it marks its storage dirty.
class ISpecialOffersSO : public virtual Object {
public:
    virtual const Ref<ISpecialOfferRewardPack>& ActiveRewardPack() const = 0;
    virtual void SetActiveRewardPack(Ref<ISpecialOfferRewardPack> pack) = 0;
    virtual std::optional<DateTime> TryGetSpecialOfferLastShownTime(const std::string& id) const = 0;
    virtual std::optional<DateTime> TryGetSpecialOfferLastBoughtTime(const std::string& id) const = 0;
    virtual void RegisterSpecialOfferShown(const std::string& id) = 0;
    virtual void RegisterSpecialOfferBought(const std::string& id) = 0;
    virtual void RegisterSpecialOfferExpired(const std::string& id) = 0;
    virtual int GetNumTimesSpecialOfferBought(const std::string& id) const = 0;
    virtual int GetNumTimesSpecialOfferExpired(const std::string& id) const = 0;
    virtual int GetTotalTimesSpecialOfferBought() const = 0;
    virtual std::optional<DateTime> LastShownSpecialOfferTime() const = 0;
    /// Forgets all but the expiries, so that what never sold is still known after a reset.
    virtual void WipeData() = 0;
};

class SpecialOffersSO : public virtual ISpecialOffersSO {
    REFLECTED(SpecialOffersSO);

public:
    const Ref<ISpecialOfferRewardPack>& ActiveRewardPack() const override { return _activeRewardPack; }
    void SetActiveRewardPack(Ref<ISpecialOfferRewardPack> pack) override { _activeRewardPack = std::move(pack); }
    std::optional<DateTime> TryGetSpecialOfferLastShownTime(const std::string& id) const override;
    std::optional<DateTime> TryGetSpecialOfferLastBoughtTime(const std::string& id) const override;
    void RegisterSpecialOfferShown(const std::string& id) override;
    void RegisterSpecialOfferBought(const std::string& id) override;
    void RegisterSpecialOfferExpired(const std::string& id) override { ++_specialOfferExpiredCounts[id]; }
    int GetNumTimesSpecialOfferBought(const std::string& id) const override;
    int GetNumTimesSpecialOfferExpired(const std::string& id) const override;
    int GetTotalTimesSpecialOfferBought() const override;
    std::optional<DateTime> LastShownSpecialOfferTime() const override { return _lastShownSpecialOfferTime; }
    void WipeData() override;

private:
    Ref<ISpecialOfferRewardPack> _activeRewardPack;
    OrderedMap<std::string, DateTime> _boughtSpecialOfferTimeStamps;
    OrderedMap<std::string, int> _specialOfferBoughtCounts;
    OrderedMap<std::string, int> _specialOfferExpiredCounts;
    OrderedMap<std::string, DateTime> _shownSpecialOfferTimeStamps;
    std::optional<DateTime> _lastShownSpecialOfferTime;
};

/// The settings that a game's special offers may read: the two delays, and the ladder.
class SpecialOffersConfig : public Object {
    REFLECTED(SpecialOffersConfig);

public:
    struct SharedParams {
        REFLECTED_STRUCT(SharedParams);

        double MinDelayHours = 0.08;     ///< From one offer being shown to the next one starting.
        double MinShowDelayHours = 6.0;  ///< Before a running offer opens its window by itself again.
    };

    SharedParams SharedParameters;
    std::vector<Ref<ISpecialOfferDefinition>> SpecialOffersGenerators;
};

}  // namespace Korrin
