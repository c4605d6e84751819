/*
 * Finds the shop section for a name or a currency, and the context with which to open the shop for
 * a currency. The section lookups are answered by one shared ShopSections collection, registered
 * while play mode runs, and give null when there is none. CurrencyShopContextTranslator needs no
 * shared instance and searches only its own links.
 */
#include "Entities/Shop/ShopSections.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"

namespace Entities {

REFLECT(ShopSectionID, DataAssetID) {}

REFLECT_STRUCT(CurrencySection) {
    FIELD(Currency).Required();
    FIELD(Section).Required();
}

REFLECT(ShopSections, DataAssetIDCollection<ShopSectionID>) {
    FIELD(_CurrencySectionMap);
}

REFLECT(AShopOpenContext, Object) {}
REFLECT(DefaultEmptyShopOpenContext, AShopOpenContext) {}
REFLECT(ShopOpenSectionContext, AShopOpenContext) {
    FIELD(_SectionToScrollTo);
}
REFLECT(ShopRewardTypeFlag, Asset) {}
REFLECT(ShopOpenRewardTypeContext, AShopOpenContext) {
    FIELD(_RewardTypes);
    FIELD(_HideOtherSections);
}

REFLECT_STRUCT(CurrencyShopLink) {
    FIELD(_CurrencyDefinition).Required();
    FIELD(_ShopOpenContext).Required();
}

REFLECT(CurrencyShopContextTranslator, Asset) {
    FIELD(_CurrencyShopLinks);
}

void ShopSections::PlayModeStarted() {
    DataAssetIDCollection::PlayModeStarted();
    // The first collection to start keeps the role; one that starts later does not displace it.
    if (!_instance) _instance = this;
}

void ShopSections::PlayModeEnded() {
    // Only the registered collection clears the reference, so the end of another one leaves the
    // lookups working.
    if (_instance.Get() == this) _instance = nullptr;
    DataAssetIDCollection::PlayModeEnded();
}

Ref<ShopSectionID> ShopSections::TryGetSectionByID(std::string_view sectionID) {
    const Weak<ShopSections> sections = Instance();
    if (!sections) return nullptr;
    for (const Ref<ShopSectionID>& section : sections->Collection()) {
        // The asset's name is compared without regard to case, so "gems" finds a section named
        // "Gems". Empty entries in the collection are skipped.
        if (section && Strings::EqualsIgnoreCase(section->AssetName(), sectionID)) return section;
    }
    return nullptr;
}

Ref<ShopSectionID> ShopSections::TryGetSectionByCurrency(const ABaseCurrencyDefinition& currency) {
    const Weak<ShopSections> sections = Instance();
    if (!sections) return nullptr;
    for (const CurrencySection& entry : sections->_CurrencySectionMap) {
        // Currencies are compared by address: an equal but separate definition does not match.
        // With two entries for one currency, the earlier decides.
        if (entry.Currency.Get() == &currency) return entry.Section;
    }
    return nullptr;
}

Ref<AShopOpenContext> CurrencyShopContextTranslator::GetShopOpenContext(const ABaseCurrencyDefinition& currency) const {
    for (const CurrencyShopLink& link : _CurrencyShopLinks) {
        // Hands out the context held by the link, not a new one, so callers asking for the same
        // currency share it.
        if (link._CurrencyDefinition.Get() == &currency) return link._ShopOpenContext;
    }
    return nullptr;
}

}  // namespace Entities
