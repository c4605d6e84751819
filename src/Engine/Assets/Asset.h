#pragma once

#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflected.h"

namespace Engine {

/// Authored data that is shared, not copied: a definition, a setting, a picture. The asset store owns it.
/// It is not const, since some assets carry run-time state.
class Asset : public virtual Object {
    REFLECTED(Asset);

public:
    /// Its path under content/ without the extension; empty for an asset written inside another or made by code.
    const std::string& Key() const { return _key; }
    /// The last word of its key, unless it was given another.
    const std::string& AssetName() const { return _assetName; }
    void SetAssetName(std::string name) { _assetName = std::move(name); }
    std::string ToString() const override;

protected:
    /// When it and everything it refers to have loaded.
    virtual void OnEnable() {}
    /// When it is unloaded, at the latest when the application ends. Let go of run-time state here.
    virtual void OnDisable() {}

private:
    friend class AssetStore;

    std::string _key;
    std::string _assetName;
};

}  // namespace Engine
