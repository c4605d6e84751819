#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Reflection/Clone.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Korrin {

/// The saved form of a list variable.
template <class T>
class PersistentListSaveObject final : public APersistentVariableSaveObjectDirty {
    REFLECTED_TEMPLATE(PersistentListSaveObject, APersistentVariableSaveObjectDirty) {
        FIELD(_List).Json("L").Replace();
    }

    PersistentListSaveObject() = default;
    explicit PersistentListSaveObject(IPersistentDataContainer* container, std::vector<T> list = {})
        : APersistentVariableSaveObjectDirty(container), _List(std::move(list)) {}

    /// No list and an empty one are the same here: both are written as an empty array, and a null reads as empty.
    std::vector<T>& List() { return _List; }
    void SetList(std::vector<T> list) { _List = std::move(list); }

private:
    std::vector<T> _List;
};

/// A saved list. Nothing watches it: change it in place, then call SetDirty.
template <class T>
class APersistentListVariable : public APersistentVariableDirty<PersistentListSaveObject<T>> {
    REFLECTED_TEMPLATE(APersistentListVariable, APersistentVariableDirty<PersistentListSaveObject<T>>) {
        FIELD(_InitialValue);
    }

    std::vector<T>& List() { return this->Data().List(); }
    operator std::vector<T>&() { return List(); }

protected:
    /// Owned by this variable, with its own copy of the initial list.
    Ref<PersistentListSaveObject<T>> GetDefaultValue() override {
        std::vector<T> list;
        DeepCloner cloner;
        CodecOf<std::vector<T>>().Copy(&_InitialValue, &list, cloner);
        return New<PersistentListSaveObject<T>>(this, std::move(list));
    }

private:
    std::vector<T> _InitialValue;
};

/// A saved list of ints.
class PersistentIntListVariable : public APersistentListVariable<int> {
    REFLECTED(PersistentIntListVariable);
};

/// A saved list of 64-bit numbers.
class PersistentLongListVariable : public APersistentListVariable<int64_t> {
    REFLECTED(PersistentLongListVariable);
};

/// A saved list of floats.
class PersistentFloatListVariable : public APersistentListVariable<float> {
    REFLECTED(PersistentFloatListVariable);
};

/// A saved list of doubles.
class PersistentDoubleListVariable : public APersistentListVariable<double> {
    REFLECTED(PersistentDoubleListVariable);
};

/// A saved list of texts.
class PersistentStringListVariable : public APersistentListVariable<std::string> {
    REFLECTED(PersistentStringListVariable);
};

}  // namespace Korrin
