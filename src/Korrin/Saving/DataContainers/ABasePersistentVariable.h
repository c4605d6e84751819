#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/Variables/ValueText.h"
#include "Korrin/DataStructures/SameValue.h"
#include "Korrin/Saving/DataContainers/APersistentDataContainer.h"
#include "Korrin/Saving/SaveLimits.h"

namespace Korrin {

/// A variable whose value is kept in a data container under its save id, and is read on first use.
template <class T>
class ABasePersistentVariable : public AVariable<T>,
                                public APersistentDataContainer,
                                public virtual IPersistentVariable<T> {
    REFLECTED_TEMPLATE(ABasePersistentVariable, AVariable<>) {
        FIELD(_SaveID).Required();
        FIELD(_DataContainerDefinition).Required();
        FIELD(_LoadMode);
        FIELD(_SerializeIndented);
        FIELD(_DontThrowSerializationExceptions);
    }

    const T& GetValue() override { return LoadIfNeeded(), this->_value; }
    void SetValue(T value) override {
        if (SameValue(GetValue(), value)) return;
        Hold(std::move(value));
        this->DispatchChangeEvent();
    }
    /// Raises the flag even when the value is the same.
    void SetValue(T value, DirtyFlag flag) {
        SetValue(std::move(value));
        SetDirty(flag);
    }

    /// Subscribes the callback once, and calls it now.
    void RegisterAutoUpdate(const Action<IVariable<>&>& callback) {
        UnregisterAutoUpdate(callback);
        this->OnChangedEvent.Add(callback);
        callback(*this);
    }
    void UnregisterAutoUpdate(const Action<IVariable<>&>& callback) { this->OnChangedEvent.Remove(callback); }

    void Clear() override {
        AVariable<T>::Clear();
        Unload();
    }
    std::string ToText(std::string_view format = {}) override { return ValueText(GetValue(), format); }
    /// For a log line: the value as it is held, which it does not load.
    std::string ToString() const override { return IsValueValid() ? ValueText(this->_value) : "##_INVALID_VALUE_##"; }

protected:
    /// The value when nothing has been saved, or what was saved cannot be read.
    virtual T GetDefaultValue() = 0;
    virtual void Hold(T value) { this->_value = std::move(value); }

    void OnEnable() override {
        AVariable<T>::OnEnable();
        LoadIfEager();
    }
    std::string WriteValue(JsonSerializer& serializer) override {
        return serializer.ToJson(this->_value).Dump(_SerializeIndented);
    }
    /// An object's JSON is taken now, and turned into text by the writer.
    std::function<std::string()> SnapshotValue(JsonSerializer& serializer) override {
        if (!this->UsesSharedSerializer()) return APersistentDataContainer::SnapshotValue(serializer);
        return [json = std::make_shared<const Json>(serializer.ToJson(this->_value)), indented = _SerializeIndented] {
            return json->Dump(indented);
        };
    }
    void ReadValue(std::string_view text, JsonSerializer& serializer) override {
        const Json node = serializer.SkipBadMembers ? SaveLimits::Parse(text, serializer, _SaveID) : Json::Parse(text);
        T value = serializer.FromJson<T>(node);
        if constexpr (AnyHandle<T>) {
            if (!value) throw JsonException("The value is null");
        }
        Hold(std::move(value));
    }
    void ResetToDefault() override {
        T value = GetDefaultValue();
        WriteValueDefaults(value);
        Hold(std::move(value));
    }
    /// Fills a new default value before the variable holds it.
    virtual void WriteValueDefaults(T&) {}
    void DropValue() override { this->_value = T(); }
};

/// A persistent variable that holds a described struct. Its owner marks it dirty.
template <class T>
class APersistentVariable : public ABasePersistentVariable<T> {
protected:
    T GetDefaultValue() override { return T(); }
};

/// A persistent number, flag, text or enumerator, with an authored default. A change is saved by itself.
template <class T>
class APersistentStructVariable : public ABasePersistentVariable<T> {
    REFLECTED_TEMPLATE(APersistentStructVariable, ABasePersistentVariable<T>) {
        // Only the text kind writes its default to saved JSON.
        if constexpr (std::is_same_v<T, std::string>) {
            FIELD(_DefaultValue).Json("DefaultValue");
        } else {
            FIELD(_DefaultValue);
        }
        FIELD(_AutoSave);
        FIELD(_AutoSaveFlag);
    }

public:
    const T& DefaultValue() const { return _DefaultValue; }
    bool AutoSave() const { return _AutoSave; }
    DirtyFlag AutoSaveFlag() const { return _AutoSaveFlag; }

protected:
    T GetDefaultValue() override { return _DefaultValue; }
    bool UsesSharedSerializer() const override { return false; }
    void DispatchChangeEvent() override {
        if (_AutoSave) this->SetDirty(_AutoSaveFlag);
        ABasePersistentVariable<T>::DispatchChangeEvent();
    }

    T _DefaultValue{};
    bool _AutoSave = true;
    DirtyFlag _AutoSaveFlag = DirtyFlag::OnEndOfFrame;
};

namespace SavedVariablesExtensions {
/// Sets any variable, and if that is a change and the variable is a saved one, raises its flag.
template <class T>
void SetValueAndDirty(AVariable<T>& variable, std::type_identity_t<T> value, DirtyFlag flag) {
    if (SameValue(variable.GetValue(), value)) return;
    variable.SetValue(std::move(value));
    if (auto* saved = dynamic_cast<IDirtyFlag*>(&variable)) saved->SetDirty(flag);
}
}  // namespace SavedVariablesExtensions

using SavedVariablesExtensions::SetValueAndDirty;

}  // namespace Korrin
