#pragma once

#include "Korrin/Saving/Storage/ADataStorage.h"

namespace Korrin {

/// A storage that keeps every described field under its own name, with or without a JSON name, and assets by their
/// keys. It needs no translators, and so no global data.
class AFieldDataStorage : public ADataStorage {
protected:
    std::string SerializeObject(bool indented) const override;
    bool DeserializeObject(std::string_view text, ASaveObject& target) const override;
};

template <class T>
using JSDataStorage = TypedDataStorage<T, AFieldDataStorage>;

}  // namespace Korrin
