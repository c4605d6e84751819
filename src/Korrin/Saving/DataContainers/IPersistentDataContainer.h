#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Saving/DirtyFlag.h"

namespace Korrin {

/// When a saved variable reads its value.
enum class PersistentVariableLoadMode { OnDemand, OnEnable };

template <class T = void>
class IPersistentVariable;

/// A variable that survives a restart. IPersistentVariable<T> is one whose value is a T.
template <>
class IPersistentVariable<void> : public virtual IVariable<> {
public:
    virtual std::string SaveID() const = 0;
};

/// A saved variable whose value is a T.
template <class T>
class IPersistentVariable : public virtual IPersistentVariable<>, public virtual IVariable<T> {};

class DataContainerStorageItemSO;

/// A value that is kept, as text, in a data container. The cloud save reads and replaces values through this too.
class IPersistentDataContainer : public ADirtyFlagOwner, public virtual IPersistentVariable<> {
public:
    /// The container's item for this value, or null when the file holds none: given at registration, after every load
    /// and when the value's first text becomes an item.
    virtual void OnDataLoaded(DataContainerStorageItemSO* item) = 0;
    /// Nothing while the value has not been loaded.
    virtual std::optional<std::string> TrySerializeData() = 0;
    /// The same, as what makes the text later on any thread, owning all that it reads; empty while the value has not
    /// been loaded.
    virtual std::function<std::string()> TrySnapshotData() {
        std::optional<std::string> text = TrySerializeData();
        if (!text) return {};
        return [text = std::move(*text)] { return text; };
    }
    /// Replaces the value without a change event, and marks it dirty. Bad text changes nothing and gives false.
    virtual bool TryLoadDataFromExternalString(std::string_view text, DirtyFlag flag) = 0;
    /// The container's data is being erased: forget the value, and do not write it back.
    virtual void OnDataErased() = 0;
};

}  // namespace Korrin
