#pragma once

#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/EnhancedDataAsset.h"

namespace Korrin {

/// An asset without content that stands for one member of an authored set, and is compared by identity.
class DataAssetID : public Asset {
protected:
    DataAssetID() = default;
};

/// The tokens of one set, in their authored order.
template <class TDataAssetID>
class DataAssetIDCollection : public EnhancedDataAsset {
    REFLECTED_TEMPLATE(DataAssetIDCollection, EnhancedDataAsset) { FIELD(_Collection); }

    const std::vector<Ref<TDataAssetID>>& Collection() const { return _Collection; }

protected:
    DataAssetIDCollection() = default;

private:
    std::vector<Ref<TDataAssetID>> _Collection;
};

}  // namespace Korrin
