#pragma once

#include <functional>

#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/UniversalOffers/Sales/SaleVariants.h"

namespace Korrin {

/// Whatever may switch a sale trigger on for a provider.
class ISaleTriggerOwner : public virtual Object {};

/// One owner's entry in a trigger. Entries are equal when their owners are, so an owner holds at most one entry per
/// provider and trigger.
struct SaleTriggerMetadata {
    Weak<ISaleTriggerOwner> Owner;

    bool operator==(const SaleTriggerMetadata& other) const { return Owner == other.Owner; }
    /// The owner's, as equality goes by the owner; 0 without one.
    size_t GetHashCode() const { return Owner ? std::hash<Weak<ISaleTriggerOwner>>()(Owner) : 0; }
};

/// A switch that other features turn on for offer providers, to make their triggered sales live. Its state lives in
/// memory only: the offer service clears every trigger when it loads, and owners set theirs again.
class SaleTriggerDefinition : public SavedDefinition {
    REFLECTED(SaleTriggerDefinition);

public:
    /// Add when `state`, else Remove.
    bool Set(const ABaseOfferDefinitionProvider<>& provider, const SaleTriggerMetadata& metadata, bool state);
    /// False, and no signal, when the owner has an entry already.
    bool Add(const ABaseOfferDefinitionProvider<>& provider, const SaleTriggerMetadata& metadata);
    /// False, and no signal, when there was nothing to remove.
    bool Remove(const ABaseOfferDefinitionProvider<>& provider, const SaleTriggerMetadata& metadata);
    bool Remove(const ABaseOfferDefinitionProvider<>& provider,
                const std::function<bool(const SaleTriggerMetadata&)>& predicate);
    /// The provider's entries; null when it has none.
    const std::vector<SaleTriggerMetadata>* TryGet(const ABaseOfferDefinitionProvider<>& provider) const;
    /// Drops every entry, and signals even when there was none.
    void Clear();

    Signal<> StateChanged;

private:
    struct SaleTriggerRecord {
        ObjectId Provider;
        std::vector<SaleTriggerMetadata> Metadata;
    };
    std::vector<SaleTriggerRecord>::iterator Find(const ABaseOfferDefinitionProvider<>& provider);

    std::vector<SaleTriggerRecord> _currentRecords;
};

class SaleTriggerDefinitionsTranslator final
    : public ADefinitionsTranslator<SaleTriggerDefinition, SaleTriggerDefinitionsTranslator> {
    REFLECTED(SaleTriggerDefinitionsTranslator);
};

/// A sale that is live while its trigger holds at least one entry for its own provider. Its id is the trigger's.
template <>
class TriggeredSaleOfferVariant<> : public virtual ABaseOfferVariant<>, public virtual IBaseSaleVariant<> {
    REFLECTED(TriggeredSaleOfferVariant);

public:
    std::string VariantID() const override;
    bool IsAvailable() const override { return _isAvailable; }
    const PricingData& GetPricingData() const override { return _PricingData; }
    std::string DurationTimerID() const override { return {}; }
    Signal<>& StateChanged() override { return _stateChanged; }
    std::string GetSummary() const override { return VariantID() + " - Triggered"; }

    void Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) override;
    void Disable() override;

    const Ref<SaleTriggerDefinition>& Trigger() const { return _Trigger; }

private:
    void Refresh();

    Ref<SaleTriggerDefinition> _Trigger;
    PricingData _PricingData;
    Weak<ABaseOfferDefinitionProvider<>> _provider;
    Signal<> _stateChanged;
    bool _isAvailable = false;
};

/// A triggered sale whose offers are TDefinitions.
template <class TDefinition>
class TriggeredSaleOfferVariant : public TriggeredSaleOfferVariant<>,
                                  public ABaseOfferVariant<TDefinition>,
                                  public virtual IBaseSaleVariant<TDefinition> {
public:
    using TriggeredSaleOfferVariant<>::Enable;
    void Enable(const std::string& baseOfferID, const Ref<TDefinition>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) {
        ABaseOfferVariant<TDefinition>::Enable(baseOfferID, offerTemplate, provider);
    }
};

}  // namespace Korrin
