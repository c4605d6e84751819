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
        FIELD(List).Json("L").Replace();
    }

    std::vector<T> List;
};

/// A saved list. Nothing watches it: change it in place, then call SetDirty.
template <class T>
class APersistentListVariable : public APersistentVariableDirty<PersistentListSaveObject<T>> {
    REFLECTED_TEMPLATE(APersistentListVariable, APersistentVariableDirty<PersistentListSaveObject<T>>) {
        FIELD(_InitialValue);
    }

    std::vector<T>& List() { return this->Data().List; }

protected:
    Ref<PersistentListSaveObject<T>> GetDefaultValue() override {
        const auto saveObject = New<PersistentListSaveObject<T>>();
        DeepCloner cloner;
        CodecOf<std::vector<T>>().Copy(&_InitialValue, &saveObject->List, cloner);
        return saveObject;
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
