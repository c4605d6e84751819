#pragma once

#include "Korrin/Saving/Storage/ADataStorage.h"

namespace Korrin {

/// A storage that keeps every described field under its own name, with or without a JSON name, and assets by their
/// keys. It needs no translators, and so no global data. It is read and written only in the call.
class AFieldDataStorage : public ADataStorage {
public:
    static constexpr std::string_view KIND_NAME = "JSDataStorage";

    /// Both throw: nothing is read or written in the background.
    bool SaveAsync(const ASaveObject::SavedCallback& callback = {}) override;
    bool LoadAsync(const ASaveObject::SavedCallback& callback = {}) override;

protected:
    /// Only the object's Save reaches the storage, so that its SaveAsync says that it has no such thing.
    void OnSaveObjectCreated(ASaveObject& object) override;
    std::string SerializeObject(bool indented) const override;
    bool DeserializeObject(std::string_view text, ASaveObject& target) const override;
};

template <class T>
using JSDataStorage = TypedDataStorage<T, AFieldDataStorage>;

}  // namespace Korrin
