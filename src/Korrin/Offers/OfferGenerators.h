#pragma once

#include <vector>

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Offers/OfferDefinitions.h"

namespace Korrin {

/// A group of authored offers.
class ABaseOfferGenerator : public EnhancedDataAsset {
    REFLECTED(ABaseOfferGenerator);

public:
    virtual Ref<IOfferDefinition> GetOffer(const std::string& offerID) = 0;
    virtual Ref<IOfferDefinition> GetClosestOfferForCurrency(const CurrencyAmount& amount) = 0;
    virtual void TryRemoteUpdate() {}
    virtual void UpdateOffers() {}

protected:
    void PlayModeStarted() override { UpdateOffers(); }
};

/// Chooses among its offers for an amount of currency that the player lacks: the smallest that covers it, or else the
/// largest; on equal amounts the earlier offer stays. Offers that give none of that currency never count.
class AOfferGenerator : public ABaseOfferGenerator {
    REFLECTED(AOfferGenerator);

public:
    static Ref<IOfferDefinition> GetClosestOffer(std::span<const Ref<IOfferDefinition>> offers,
                                                 const CurrencyAmount& needed);
    /// `current` is the best so far, and `challenger` takes its place only if it is closer.
    static Ref<IOfferDefinition> GetClosestOffer(const Ref<IOfferDefinition>& current,
                                                 const Ref<IOfferDefinition>& challenger, const CurrencyAmount& needed);
};

class IIAPOfferGenerator : public virtual Object {
public:
    virtual std::vector<Ref<IAPOfferDefinition>> RealCurrencyOffers() const = 0;
    virtual Ref<IAPOfferDefinition> GetIAPOffer(const std::string& offerID) const = 0;
};

class IVirtualCurrencyOfferGenerator : public virtual Object {
public:
    /// A new list each time.
    virtual std::vector<Ref<AVirtualCurrencyOfferDefinition>> VirtualCurrencyOffers() const = 0;
    virtual Ref<AVirtualCurrencyOfferDefinition> GetVirtualCurrencyOffer(const std::string& offerID) const = 0;
};

/// Offers for real money only, from the list that the concrete generator keeps.
class AIAPOfferGenerator : public AOfferGenerator, public IIAPOfferGenerator {
    REFLECTED(AIAPOfferGenerator);

public:
    /// Null for an empty id.
    Ref<IAPOfferDefinition> GetIAPOffer(const std::string& offerID) const override;
    Ref<IOfferDefinition> GetOffer(const std::string& offerID) override { return GetIAPOffer(offerID); }
    Ref<IOfferDefinition> GetClosestOfferForCurrency(const CurrencyAmount& amount) override;
};

class IAPOfferGenerator final : public AIAPOfferGenerator {
    REFLECTED(IAPOfferGenerator);

public:
    std::vector<Ref<IAPOfferDefinition>> RealCurrencyOffers() const override { return realCurrencyOffers; }

private:
    std::vector<Ref<IAPOfferDefinition>> realCurrencyOffers;
};

/// Offers for currency only, from the list that the concrete generator keeps.
class AVirtualCurrencyOfferGenerator : public AOfferGenerator, public IVirtualCurrencyOfferGenerator {
    REFLECTED(AVirtualCurrencyOfferGenerator);

public:
    Ref<AVirtualCurrencyOfferDefinition> GetVirtualCurrencyOffer(const std::string& offerID) const override;
    Ref<IOfferDefinition> GetOffer(const std::string& offerID) override { return GetVirtualCurrencyOffer(offerID); }
    Ref<IOfferDefinition> GetClosestOfferForCurrency(const CurrencyAmount& amount) override;
};

class VirtualCurrencyOfferGenerator final : public AVirtualCurrencyOfferGenerator {
    REFLECTED(VirtualCurrencyOfferGenerator);

public:
    std::vector<Ref<AVirtualCurrencyOfferDefinition>> VirtualCurrencyOffers() const override;

private:
    std::vector<Ref<VirtualCurrencyOfferDefinition>> virtualCurrencyOffers;
};

/// Both kinds: the real-money offers here, the currency offers in the concrete generator. The closest real-money offer
/// challenges the closest currency offer.
class ABasicOfferGenerator : public AOfferGenerator, public IIAPOfferGenerator, public IVirtualCurrencyOfferGenerator {
    REFLECTED(ABasicOfferGenerator);

public:
    std::vector<Ref<IAPOfferDefinition>> RealCurrencyOffers() const override { return realCurrencyOffers; }
    Ref<IAPOfferDefinition> GetIAPOffer(const std::string& offerID) const override;
    Ref<AVirtualCurrencyOfferDefinition> GetVirtualCurrencyOffer(const std::string& offerID) const override;
    /// The real-money offer of that id, else the currency offer.
    Ref<IOfferDefinition> GetOffer(const std::string& offerID) override;
    Ref<IOfferDefinition> GetClosestOfferForCurrency(const CurrencyAmount& amount) override;
    /// Every offer that gives at least the amount: the real-money ones first, each kind in list order.
    std::vector<Ref<IOfferDefinition>> GetOffersForCurrency(const CurrencyAmount& amount,
                                                            std::vector<Ref<IOfferDefinition>> destination = {}) const;

private:
    std::vector<Ref<IAPOfferDefinition>> realCurrencyOffers;
};

class BasicOfferGenerator final : public ABasicOfferGenerator {
    REFLECTED(BasicOfferGenerator);

public:
    std::vector<Ref<AVirtualCurrencyOfferDefinition>> VirtualCurrencyOffers() const override;
    std::vector<Ref<VirtualCurrencyOfferDefinition>>& Offers() { return virtualCurrencyOffers; }
    void SetOffers(std::vector<Ref<VirtualCurrencyOfferDefinition>> offers) {
        virtualCurrencyOffers = std::move(offers);
    }

private:
    std::vector<Ref<VirtualCurrencyOfferDefinition>> virtualCurrencyOffers;
};

}  // namespace Korrin
