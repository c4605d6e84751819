#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"

namespace Engine {
class ContentCheck;
}

namespace Korrin {

/// Something that saves, remote data and providers know by a text id.
class IUniqueDefinition : public virtual Object {
public:
    virtual const std::string& UniqueID() const = 0;
};

/// An authored definition. Its id is the asset's name unless the content gives one, which it should before it renames
/// a file that saves refer to.
class AUniqueDefinition : public EnhancedDataAsset, public virtual IUniqueDefinition {
    REFLECTED(AUniqueDefinition);

public:
    const std::string& UniqueID() const override { return _UniqueID.empty() ? AssetName() : _UniqueID; }
    void SetUniqueID(std::string id) { _UniqueID = std::move(id); }

protected:
    AUniqueDefinition() = default;

    /// Once, when the definition has been loaded or created, before play starts.
    virtual void OnWake() {}

    void OnEnable() override;

private:
    void CheckIdIsUnique(ContentCheck& check) const;

    std::string _UniqueID;
};

}  // namespace Korrin
