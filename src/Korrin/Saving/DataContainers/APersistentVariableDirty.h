#pragma once

#include "Korrin/Saving/DataContainers/ABasePersistentVariable.h"
#include "Korrin/Saving/DataContainers/APersistentVariableSaveObjectDirty.h"

namespace Korrin {

/// A persistent variable that holds a save object, T, which marks the variable dirty itself.
template <class T>
class APersistentVariableDirty : public ABasePersistentVariable<Ref<T>> {
public:
    /// The save object. The cloud save may replace it, so ask again instead of keeping it.
    T& Data() { return *this->GetValue(); }

protected:
    Ref<T> GetDefaultValue() override { return New<T>(); }

    void Hold(Ref<T> value) override {
        this->_value = std::move(value);
        if (this->_value) this->_value->SetPersistentDataContainer(this);
    }
    /// The object fills itself before it knows its variable, so that its defaults mark nothing dirty.
    void WriteValueDefaults(Ref<T>& value) override { value->WriteDefaults(); }
    void DropValue() override {
        if (const Ref<T> value = std::exchange(this->_value, nullptr)) value->Dispose();
    }
};

/// Holds a tree of saved objects whose root, an APersistentSaveRoot, is initialized after every load.
///
///     class TalentsSaveVariable final : public APersistentTreeVariable<TalentsSave> {
///         REFLECTED(TalentsSaveVariable);
///     };
///     REFLECT(TalentsSaveVariable, APersistentTreeVariable) {}
template <class TRoot>
class APersistentTreeVariable : public APersistentVariableDirty<TRoot> {
public:
    using APersistentVariableDirty<TRoot>::SetValue;
    /// A root that is handed in is initialized too, or its nodes would report to nobody.
    void SetValue(Ref<TRoot> root) override {
        if (root == this->GetValue()) return;
        this->Hold(std::move(root));
        OnValueLoaded();
        this->DispatchChangeEvent();
    }

protected:
    void OnValueLoaded() override {
        if (this->_value) this->_value->Initialize();
    }
};

}  // namespace Korrin
