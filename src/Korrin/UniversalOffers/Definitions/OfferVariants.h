#pragma once

#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Korrin {

/// What a provider asks of each of its variants. The offer it built is read typed through OfferDefinitionAs, or
/// through IBaseOfferVariant<TDefinition>.
template <>
class IBaseOfferVariant<> : public virtual Object {
public:
    virtual std::string OfferID() const = 0;
    virtual std::string VariantID() const = 0;
    /// The offer that the variant built, of whatever kind.
    virtual const Ref<IBaseOffer>& GetBaseOffer() const = 0;
    virtual void Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                        ABaseOfferDefinitionProvider<>& provider) = 0;
    virtual void Disable() = 0;
    virtual void Reset() = 0;

    template <class TDefinition>
    Ref<TDefinition> OfferDefinitionAs() const {
        return Cast<TDefinition>(GetBaseOffer());
    }
};

/// A variant whose offers are TDefinitions.
template <class TDefinition>
class IBaseOfferVariant : public virtual IBaseOfferVariant<> {
public:
    /// Null before Enable.
    Ref<TDefinition> OfferDefinition() const { return Cast<TDefinition>(GetBaseOffer()); }
    using IBaseOfferVariant<>::Enable;
    void Enable(const std::string& baseOfferID, const Ref<TDefinition>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) {
        Enable(baseOfferID, Ref<IBaseOffer>(offerTemplate), provider);
    }
};

/// One alternative of a provider's offer (a sale price, a step of a periodic offer). When its provider is
/// initialized it builds an offer of its own from the provider's template, with the id `<provider id>_<variant id>`.
template <>
class ABaseOfferVariant<> : public virtual IBaseOfferVariant<> {
    REFLECTED(ABaseOfferVariant);

public:
    /// The provider's offer id, which Enable takes from the template; empty before.
    const std::string& ParentOfferID() const { return _parentOfferID; }
    /// Before Enable the provider's part is empty.
    std::string OfferID() const override { return ParentOfferID() + "_" + VariantID(); }
    /// The offer that Enable built; null before.
    const Ref<IBaseOffer>& GetBaseOffer() const override { return _offerDefinition; }

    /// Kinds that start machinery of their own call this first.
    void Enable(const std::string& baseOfferID, const Ref<IBaseOffer>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) override;
    void Disable() override {}
    void Reset() override {}

protected:
    /// A copy of the template that bears this variant's OfferID.
    virtual Ref<IBaseOffer> CreateOfferDefinition(const Ref<IBaseOffer>& offerTemplate) = 0;

private:
    std::string _parentOfferID;
    Ref<IBaseOffer> _offerDefinition;
};

/// A variant whose id is authored.
template <>
class AOfferVariant<> : public virtual ABaseOfferVariant<> {
    REFLECTED(AOfferVariant);

public:
    std::string VariantID() const override { return _VariantID; }

private:
    std::string _VariantID;
};

/// A variant whose offers are TDefinitions: it builds a TDefinition from a TDefinition template. Each kind of variant
/// keeps its behaviour in an untyped class and its typed form is a variant of this kind too, so the typed kinds stand
/// on each other as the untyped ones do.
template <class TDefinition>
class ABaseOfferVariant : public virtual ABaseOfferVariant<>, public virtual IBaseOfferVariant<TDefinition> {
public:
    using IBaseOfferVariant<TDefinition>::OfferDefinition;
    using ABaseOfferVariant<>::Enable;
    void Enable(const std::string& baseOfferID, const Ref<TDefinition>& offerTemplate,
                ABaseOfferDefinitionProvider<>& provider) {
        IBaseOfferVariant<TDefinition>::Enable(baseOfferID, offerTemplate, provider);
    }

protected:
    /// A copy of the template that bears this variant's OfferID.
    virtual Ref<TDefinition> CreateOfferDefinition(const Ref<TDefinition>& offerTemplate) = 0;
    Ref<IBaseOffer> CreateOfferDefinition(const Ref<IBaseOffer>& offerTemplate) final {
        return CreateOfferDefinition(Cast<TDefinition>(offerTemplate));
    }
};

/// A variant with an authored id whose offers are TDefinitions.
template <class TDefinition>
class AOfferVariant : public virtual AOfferVariant<>, public ABaseOfferVariant<TDefinition> {};

/// A provider that owns a list of variants, in an order that every kind of provider reads, and passes its
/// lifecycle on to each of them.
template <>
class APresetOfferDefinitionProvider<> : public virtual ABaseOfferDefinitionProvider<> {
    REFLECTED(APresetOfferDefinitionProvider);

public:
    // The typed lookups stay in view beside the overrides.
    using ABaseOfferDefinitionProvider<>::PopulateAllOffers;
    using ABaseOfferDefinitionProvider<>::TryGetOffer;
    using ABaseOfferDefinitionProvider<>::TryGetOfferByProductID;

    bool ContainsOffer(const std::string& offerID) const override;
    void PopulateAllOffers(std::vector<Ref<IBaseOffer>>& results, const OfferFilter& filter) const override;
    Ref<IBaseOffer> TryGetOffer(const std::string& offerID, const OfferFilter& filter) const override;
    void Initialize(OfferManager* manager) override;
    void Disable() override;
    void Reset() override;

    /// Absent entries are skipped by everything. Remote data may write the list as null, which holds no variant.
    const std::vector<Ref<ABaseOfferVariant<>>>& Variants() const;
    void SetVariants(std::vector<Ref<ABaseOfferVariant<>>> variants) { _Variants = std::move(variants); }

protected:
    virtual void InitializePreset(ABaseOfferVariant<>& variant, const Ref<IBaseOffer>& offerTemplate,
                                  ABaseOfferDefinitionProvider<>& provider);
    virtual void DisablePreset(ABaseOfferVariant<>& variant) { variant.Disable(); }
    /// Asked anew for every variant; it bears the provider's OfferID.
    virtual Ref<IBaseOffer> GetBaseOfferTemplate() = 0;

    /// Calls `visit` for every present variant that is a T, in list order, until it answers true.
    template <class T, class Visit>
    bool AnyVariant(Visit visit) const {
        for (const Ref<ABaseOfferVariant<>>& variant : Variants()) {
            if (auto* typed = dynamic_cast<T*>(variant.Get()); typed && visit(*typed)) return true;
        }
        return false;
    }

private:
    std::optional<std::vector<Ref<ABaseOfferVariant<>>>> _Variants{std::in_place};
};

/// A preset provider whose offers are TDefinitions and whose variants are TVariants (an IBaseOfferVariant<TDefinition>
/// or a kind of one). Variants of another kind in the authored list are left to the untyped behaviour.
template <class TDefinition, class TVariant>
class APresetOfferDefinitionProvider : public virtual APresetOfferDefinitionProvider<>,
                                       public ABaseOfferDefinitionProvider<TDefinition> {
    static_assert(std::is_base_of_v<IBaseOfferVariant<TDefinition>, TVariant>);

public:
    /// The present variants that are TVariants, in list order.
    std::vector<Ref<TVariant>> Variants() const {
        std::vector<Ref<TVariant>> typed;
        for (const Ref<ABaseOfferVariant<>>& variant : APresetOfferDefinitionProvider<>::Variants()) {
            if (Ref<TVariant> each = Cast<TVariant>(variant)) typed.push_back(std::move(each));
        }
        return typed;
    }

protected:
    using APresetOfferDefinitionProvider<>::InitializePreset;
    using APresetOfferDefinitionProvider<>::DisablePreset;
    virtual void InitializePreset(TVariant& variant, const Ref<TDefinition>& offerTemplate,
                                  ABaseOfferDefinitionProvider<>& provider) {
        variant.Enable(this->OfferID(), offerTemplate, provider);
    }
    virtual void DisablePreset(TVariant& variant) { variant.Disable(); }
    /// Asked anew for every variant; it bears the provider's OfferID.
    virtual Ref<TDefinition> GetOfferTemplate() = 0;

    void InitializePreset(ABaseOfferVariant<>& variant, const Ref<IBaseOffer>& offerTemplate,
                          ABaseOfferDefinitionProvider<>& provider) override {
        if (auto* typed = dynamic_cast<TVariant*>(&variant)) {
            InitializePreset(*typed, Cast<TDefinition>(offerTemplate), provider);
        } else {
            APresetOfferDefinitionProvider<>::InitializePreset(variant, offerTemplate, provider);
        }
    }
    void DisablePreset(ABaseOfferVariant<>& variant) override {
        if (auto* typed = dynamic_cast<TVariant*>(&variant)) {
            DisablePreset(*typed);
        } else {
            APresetOfferDefinitionProvider<>::DisablePreset(variant);
        }
    }
    Ref<IBaseOffer> GetBaseOfferTemplate() override { return GetOfferTemplate(); }
};

}  // namespace Korrin
