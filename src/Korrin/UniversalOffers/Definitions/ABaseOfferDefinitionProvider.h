#pragma once

#include <functional>

#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/UniversalOffers/Definitions/OfferProviderTemplates.h"
#include "Korrin/UniversalOffers/IBaseOffer.h"

namespace Korrin {

class IRequirement;
class OfferManager;

/// Passes the offers that a listing or a lookup is to give.
using OfferFilter = std::function<bool(const IBaseOffer&)>;

/// An authored source of universal offers: it knows which offers it holds, finds them by offer id or store product,
/// names the one on sale now, and signals when that may have changed. The offer service initializes every provider
/// once when it loads and disables them when it goes.
template <>
class ABaseOfferDefinitionProvider<> : public SavedDefinition {
    REFLECTED(ABaseOfferDefinitionProvider);

public:
    /// The asset's unique id.
    virtual std::string OfferID() const { return UniqueID(); }
    virtual bool ContainsOffer(const std::string& offerID) const = 0;
    virtual bool ContainsProduct(const std::string& productID) const = 0;
    /// Appends the offers that the filter passes; a null filter passes all.
    virtual void PopulateAllOffers(std::vector<Ref<IBaseOffer>>& results, const OfferFilter& filter) const = 0;
    /// The first offer sold as that product that the filter passes, or null.
    virtual Ref<IBaseOffer> TryGetOfferByProductID(const std::string& productID, const OfferFilter& filter) const = 0;
    /// The first offer with that id that the filter passes, or null.
    virtual Ref<IBaseOffer> TryGetOffer(const std::string& offerID, const OfferFilter& filter) const = 0;

    // The same, for offers of one kind.
    template <class TDef>
    void PopulateAllOffers(std::vector<Ref<TDef>>& results,
                           const std::function<bool(const TDef&)>& filter = nullptr) const {
        std::vector<Ref<IBaseOffer>> found;
        PopulateAllOffers(found, OfKind<TDef>(filter));
        for (const Ref<IBaseOffer>& offer : found) results.push_back(Cast<TDef>(offer));
    }
    template <class TDef>
    Ref<TDef> TryGetOfferByProductID(const std::string& productID) const {
        return Cast<TDef>(TryGetOfferByProductID(productID, OfKind<TDef>()));
    }
    template <class TDef>
    Ref<TDef> TryGetOffer(const std::string& offerID) const {
        return Cast<TDef>(TryGetOffer(offerID, OfKind<TDef>()));
    }
    /// A filter that passes the offers of one kind that `filter` passes.
    template <class TDef>
    static OfferFilter OfKind(std::function<bool(const TDef&)> filter = nullptr) {
        return [filter = std::move(filter)](const IBaseOffer& offer) {
            const auto* typed = dynamic_cast<const TDef*>(&offer);
            return typed && (!filter || filter(*typed));
        };
    }

    virtual Signal<>& OnStateChangedSignal() { return _onStateChangedSignal; }
    /// True without a requirement; with one, its last evaluation, which reads false before Initialize.
    virtual bool IsAvailable() const;
    virtual void Initialize(OfferManager* manager);
    virtual void Disable();
    /// Starts the provider over; the kinds of provider say what that means.
    virtual void Reset() {}

    /// The offer on sale now, or null.
    virtual Ref<IBaseOffer> GetCurrentBaseOffer() const = 0;
    template <class TDefinition>
    Ref<TDefinition> GetCurrentOffer() const {
        return Cast<TDefinition>(GetCurrentBaseOffer());
    }
    /// Null when the provider is always available.
    const Ref<IRequirement>& Requirement() const { return _Requirement; }
    /// For inspection: the current offer's id, or "None".
    std::string CurrentOfferID() const;

protected:
    /// Raises OnStateChangedSignal, then OnStateChanged.
    void DispatchStateChanged();
    virtual void OnStateChanged() {}

    static bool Passes(const OfferFilter& filter, const IBaseOffer& offer) { return !filter || filter(offer); }

private:
    void OnRequirementChanged();

    Ref<IRequirement> _Requirement;
    Signal<> _onStateChangedSignal;
    bool _requirementFulfilled = false;
};

/// A provider whose offers are TDefinitions: its current offer is typed. The untyped base is virtual, so that each
/// kind of provider keeps its behaviour in an untyped class and its typed form is a provider of this kind too.
template <class TDefinition>
class ABaseOfferDefinitionProvider : public virtual ABaseOfferDefinitionProvider<> {
public:
    /// The offer on sale now, or null.
    virtual Ref<TDefinition> GetCurrentOffer() const = 0;
    Ref<IBaseOffer> GetCurrentBaseOffer() const override { return GetCurrentOffer(); }
};

/// Stands for a saved provider id that no asset bears: it holds no offers.
class InvalidatedOfferDefinitionProvider final : public ABaseOfferDefinitionProvider<> {
    REFLECTED(InvalidatedOfferDefinitionProvider);

public:
    // The typed lookups stay in view beside the overrides.
    using ABaseOfferDefinitionProvider<>::PopulateAllOffers;
    using ABaseOfferDefinitionProvider<>::TryGetOffer;
    using ABaseOfferDefinitionProvider<>::TryGetOfferByProductID;

    bool ContainsOffer(const std::string&) const override { return false; }
    bool ContainsProduct(const std::string&) const override { return false; }
    void PopulateAllOffers(std::vector<Ref<IBaseOffer>>&, const OfferFilter&) const override {}
    Ref<IBaseOffer> TryGetOfferByProductID(const std::string&, const OfferFilter&) const override { return nullptr; }
    Ref<IBaseOffer> TryGetOffer(const std::string&, const OfferFilter&) const override { return nullptr; }
    Ref<IBaseOffer> GetCurrentBaseOffer() const override { return nullptr; }
};

}  // namespace Korrin
