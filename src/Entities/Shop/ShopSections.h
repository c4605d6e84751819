#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Data/DataAssetID.h"
#include "Korrin/Data/GlobalData.h"

namespace Korrin {
class ABaseCurrencyDefinition;
}

namespace Entities {

/// Names one section of the shop, so that whoever opens the shop can ask for it. Its asset name is its text id.
class ShopSectionID final : public DataAssetID {
    REFLECTED(ShopSectionID);
};

/// The section that sells a currency.
struct CurrencySection {
    REFLECTED_STRUCT(CurrencySection);

    Ref<ABaseCurrencyDefinition> Currency;
    Ref<ShopSectionID> Section;
};

/// Every section of the shop, and which one sells each currency. The first of them to be enabled is the instance
/// that the look-ups ask.
class ShopSections final : public DataAssetIDCollection<ShopSectionID>, public virtual IGlobalData {
    REFLECTED(ShopSections);

public:
    static Weak<ShopSections> Instance() { return _instance; }
    void PlayModeStarted() override;
    void PlayModeEnded() override;
    /// By its text id, whatever the letter case: links and remote data spell it as they like.
    static Ref<ShopSectionID> TryGetSectionByID(std::string_view sectionID);
    static Ref<ShopSectionID> TryGetSectionByCurrency(const ABaseCurrencyDefinition& currency);

private:
    static inline Weak<ShopSections> _instance;

    std::vector<CurrencySection> _CurrencySectionMap;
};

/// What the shop is opened for: one of its kinds.
class AShopOpenContext : public Object {
    REFLECTED(AShopOpenContext);

protected:
    AShopOpenContext() = default;
};

/// The shop as it is, from its top.
class DefaultEmptyShopOpenContext final : public AShopOpenContext {
    REFLECTED(DefaultEmptyShopOpenContext);
};

/// The shop, scrolled to one section.
class ShopOpenSectionContext : public AShopOpenContext {
    REFLECTED(ShopOpenSectionContext);

public:
    ShopOpenSectionContext() = default;
    explicit ShopOpenSectionContext(Ref<ShopSectionID> section) : _SectionToScrollTo(std::move(section)) {}
    const Ref<ShopSectionID>& SectionToScrollTo() const { return _SectionToScrollTo; }

private:
    Ref<ShopSectionID> _SectionToScrollTo;
};

/// Marks a kind of reward that shop sections sell.
class ShopRewardTypeFlag final : public Asset {
    REFLECTED(ShopRewardTypeFlag);
};

/// The shop for a kind of reward. The panel shows every section for it all the same, from the top.
class ShopOpenRewardTypeContext final : public AShopOpenContext {
    REFLECTED(ShopOpenRewardTypeContext);

public:
    ShopOpenRewardTypeContext() = default;
    ShopOpenRewardTypeContext(Ref<ShopRewardTypeFlag> rewardTypes, bool hideOtherSections)
        : _RewardTypes(std::move(rewardTypes)), _HideOtherSections(hideOtherSections) {}
    const Ref<ShopRewardTypeFlag>& RewardTypes() const { return _RewardTypes; }
    bool HideOtherSections() const { return _HideOtherSections; }

private:
    Ref<ShopRewardTypeFlag> _RewardTypes;
    bool _HideOtherSections = false;
};

/// Where the shop opens for a currency.
struct CurrencyShopLink {
    REFLECTED_STRUCT(CurrencyShopLink);

    Ref<ABaseCurrencyDefinition> _CurrencyDefinition;
    Ref<AShopOpenContext> _ShopOpenContext;
};

/// The shop-open context for each currency that has one.
class CurrencyShopContextTranslator final : public Asset {
    REFLECTED(CurrencyShopContextTranslator);

public:
    /// Null when no link names the currency.
    Ref<AShopOpenContext> GetShopOpenContext(const ABaseCurrencyDefinition& currency) const;

private:
    std::vector<CurrencyShopLink> _CurrencyShopLinks;
};

}  // namespace Entities
