#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Korrin/Data/GlobalData.h"
#include "Korrin/Purchasing/IStore.h"

namespace Korrin {

/// The names of the stores that a product's id may be overridden for.
namespace PurchasingUtils {
inline constexpr std::array<std::string_view, 5> NATIVE_STORE_IDS = {"AppleAppStore", "GooglePlay", "AmazonApps",
                                                                     "MacAppStore", "WinRT"};
inline constexpr std::array<std::string_view, 1> CUSTOM_STORE_IDS = {"XSolla"};
/// The native names, then the custom ones.
const std::vector<std::string_view>& StoreIDs();
bool IsStoreID(std::string_view store);
}  // namespace PurchasingUtils

/// The id that one store knows a product by. Two overrides are the same when they name the same store.
struct StoreIDOverride {
    REFLECTED_STRUCT(StoreIDOverride);

    /// The store's name; a name that no store has reads "NAME (Invalid)", the mark in red.
    std::string StoreName() const;
    bool operator==(const StoreIDOverride& other) const { return _Store == other._Store; }
    /// The store name's, as equality goes by the name; 0 without one.
    size_t GetHashCode() const { return _Store.empty() ? 0 : std::hash<std::string>()(_Store); }

    std::string _Store;
    std::string _ID;
};

/// One product that the game sells.
struct CustomProductCatalogItem {
    REFLECTED_STRUCT(CustomProductCatalogItem);

    std::string ID() const;
    /// The authored id as it stands, the type, and an id for each override in order.
    StoreProductDefinition ConvertToCatalogItem() const;
    /// Changes the first override of the store, or adds one.
    void SetStoreIDOverride(std::string_view store, std::string idOverride);
    /// The first override's id for the store, or else the product's.
    std::string GetStoreID(std::string_view store) const;
    /// "ID [override,override]".
    std::string ToString() const;

    std::string _ID;
    ProductType _Type = ProductType::Consumable;
    std::vector<StoreIDOverride> _StoreIDOverrides;
};

/// Every product of the game, as authored. The store's own catalogue comes first; on this platform it has none.
class CustomProductCatalog final : public AGlobalDataObject<CustomProductCatalog> {
    REFLECTED(CustomProductCatalog);

public:
    const std::vector<CustomProductCatalogItem>& Products() const { return _Products; }

    /// Appends the registered catalogue's products, in order.
    static void PopulateCatalog(std::vector<StoreProductDefinition>& catalog);
    /// The store's default catalogue with the registered one appended.
    static std::vector<StoreProductDefinition> GetCompleteCatalog();

private:
    std::vector<CustomProductCatalogItem> _Products;
};

/// An extra store that joins the store's configuration.
class ACustomPurchasingSubModule : public Object {
    REFLECTED(ACustomPurchasingSubModule);

public:
    void Configure(StoreConfiguration& configuration) {
        _configuration = &configuration;
        Configure();
    }

protected:
    virtual void Configure() = 0;
    /// Valid while Configure runs.
    StoreConfiguration* _configuration = nullptr;
};

/// The purchasing service's own module, first in the store's configuration: it hands the configuration to its
/// sub-modules, in order.
struct CustomPurchasingModule {
    REFLECTED_STRUCT(CustomPurchasingModule);

    void Configure(StoreConfiguration& configuration) const;

    std::vector<Ref<ACustomPurchasingSubModule>> _PurchasingSubModules;
};

}  // namespace Korrin
