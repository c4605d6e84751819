/*
 * Turns the authored products into the definitions that a store is configured with, and holds the
 * slot of the installed store. The catalogue asset's items are converted one by one, each carrying
 * its default id and its overrides per store. Submodules can then adjust the finished
 * configuration. The store names known here serve to mark an override whose store is unknown.
 */
#include "Korrin/Purchasing/ProductCatalog.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/RichText.h"

namespace Korrin {

REFLECT_STRUCT(StoreIDOverride) {
    FIELD(_Store);
    FIELD(_ID);
}

REFLECT_STRUCT(CustomProductCatalogItem) {
    FIELD(_ID).Required();
    FIELD(_Type);
    FIELD(_StoreIDOverrides);
}

REFLECT(CustomProductCatalog, EnhancedDataAsset) {
    FIELD(_Products);
}

REFLECT(ACustomPurchasingSubModule, Object) {}

REFLECT_STRUCT(CustomPurchasingModule) {
    FIELD(_PurchasingSubModules);
}

// Hands out the slot itself by reference, so assigning to the result installs a store. The slot
// starts out null.
Ref<IStore>& IStore::Installed() {
    static EngineLocal<Ref<IStore>> store;
    return *store;
}

const std::vector<std::string_view>& PurchasingUtils::StoreIDs() {
    // Built on the first call and kept; native stores come before custom ones.
    static const std::vector<std::string_view> ids = [] {
        std::vector<std::string_view> all(NATIVE_STORE_IDS.begin(), NATIVE_STORE_IDS.end());
        all.insert(all.end(), CUSTOM_STORE_IDS.begin(), CUSTOM_STORE_IDS.end());
        return all;
    }();
    return ids;
}

bool PurchasingUtils::IsStoreID(std::string_view store) {
    return std::ranges::find(StoreIDs(), store) != StoreIDs().end();
}

// Text for display: an unknown name comes back with a marker appended, so it must not be used as a
// key for lookups.
std::string StoreIDOverride::StoreName() const {
    if (PurchasingUtils::IsStoreID(_Store)) return _Store;
    return fmt::format("{} {}", _Store, HT::Red("(Invalid)"));
}

std::string CustomProductCatalogItem::ID() const {
    return std::string(Strings::Trim(_ID));
}

StoreProductDefinition CustomProductCatalogItem::ConvertToCatalogItem() const {
    StoreProductDefinition item{.ID = _ID, .Type = _Type};
    for (const StoreIDOverride& storeID : _StoreIDOverrides) item.StoreIDs.push_back({storeID._Store, storeID._ID});
    return item;
}

// Replaces the store's entry if there is one, so repeated calls leave no duplicates for a store.
void CustomProductCatalogItem::SetStoreIDOverride(std::string_view store, std::string idOverride) {
    const auto found = std::ranges::find(_StoreIDOverrides, store, &StoreIDOverride::_Store);
    if (found != _StoreIDOverrides.end()) {
        found->_ID = std::move(idOverride);
    } else {
        _StoreIDOverrides.push_back({std::string(store), std::move(idOverride)});
    }
}

// The first entry for the store wins; without one the product goes by its default id.
std::string CustomProductCatalogItem::GetStoreID(std::string_view store) const {
    const auto found = std::ranges::find(_StoreIDOverrides, store, &StoreIDOverride::_Store);
    return found != _StoreIDOverrides.end() ? found->_ID : _ID;
}

std::string CustomProductCatalogItem::ToString() const {
    std::vector<std::string> ids;
    for (const StoreIDOverride& storeID : _StoreIDOverrides) ids.push_back(storeID._ID);
    return fmt::format("{} [{}]", _ID, Strings::Join(ids, ","));
}

// Appends to what the list already holds, in authored order, and adds nothing when there is no
// catalogue instance.
void CustomProductCatalog::PopulateCatalog(std::vector<StoreProductDefinition>& catalog) {
    const Weak<CustomProductCatalog> custom = Instance();
    if (!custom) return;
    for (const CustomProductCatalogItem& item : custom->_Products) catalog.push_back(item.ConvertToCatalogItem());
}

std::vector<StoreProductDefinition> CustomProductCatalog::GetCompleteCatalog() {
    // The store of this platform brings no catalogue of its own: everything is authored.
    std::vector<StoreProductDefinition> catalog;
    PopulateCatalog(catalog);
    return catalog;
}

void CustomPurchasingModule::Configure(StoreConfiguration& configuration) const {
    // Modules run in list order on the same configuration, so a later one sees and can override
    // what an earlier one set. Empty slots are skipped.
    for (const Ref<ACustomPurchasingSubModule>& module : _PurchasingSubModules) {
        if (module) module->Configure(configuration);
    }
}

}  // namespace Korrin
