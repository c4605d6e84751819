#pragma once

#include <optional>
#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// An optional setting that keeps its value while it is off. In content, giving a value switches it on
/// (`Cooldown: 3`); `{IsToggled: false, Value: 3}` spells both out. In JSON it is {"HasValue", "Value"}.
template <class T>
struct ToggleableField {
    REFLECTED_STRUCT_TEMPLATE(ToggleableField) {
        // Content reads them as IsToggled and Field, or as authored, or as Value; an object's value also as _Reference.
        FIELD(_IsToggled).Json("HasValue").Alias("_IsToggled").Alias("isToggled");
        auto& field = FIELD(_Field).Json("Value").Alias("_Field").Alias("Value").Alias("field");
        if constexpr (AnyHandle<T>) field.Alias("_Reference");
    }

    ToggleableField() = default;
    /// A plain value makes a field that is off: `_Cooldown = 3` keeps the value and unchecks the box.
    ToggleableField(T value, bool isToggled = false) : _IsToggled(isToggled), _Field(std::move(value)) {}
    /// The value, whatever IsToggled says.
    operator const T&() const { return _Field; }

    bool IsToggled() const { return _IsToggled; }
    void SetIsToggled(bool isToggled) { _IsToggled = isToggled; }
    /// The value, whatever IsToggled says; Reference() for an object.
    const T& Field() const { return _Field; }
    void SetField(T value) { _Field = std::move(value); }
    const T& Reference() const
        requires AnyHandle<T>
    {
        return _Field;
    }
    void SetReference(T reference)
        requires AnyHandle<T>
    {
        _Field = std::move(reference);
    }
    const T& Value() const { return _Field; }

    std::optional<T> ToNullable() const { return _IsToggled ? std::optional<T>(_Field) : std::nullopt; }
    /// For a handle this is null while the field is off.
    T EvaluateField(T fallback = T()) const { return _IsToggled ? _Field : fallback; }
    bool operator==(const ToggleableField&) const = default;

    void ReadFrom(const Json& node, Reader& reader) {
        if (!reader.IsContent() && node.IsNull()) {
            _IsToggled = false;
        } else if (!reader.IsContent() ||
                   std::ranges::any_of(ToggleNames, [&](const char* name) { return node.Find(name); })) {
            reader.ReadFields(node, {&TypeOf<ToggleableField>(), this});
        } else {
            _IsToggled = !node.IsNull() || !node.Tag.empty();
            if (_IsToggled) CodecOf<T>().Read(node, &_Field, reader);
        }
    }
    Json WriteTo(Writer& writer) const {
        return writer.WriteFields({&TypeOf<ToggleableField>(), const_cast<ToggleableField*>(this)});
    }

    bool _IsToggled = false;
    T _Field{};  ///< Whatever _IsToggled says.

private:
    static constexpr const char* ToggleNames[] = {"IsToggled", "_IsToggled", "isToggled"};
};

/// An optional object, of any subclass of T.
template <class T>
using ToggleableReference = ToggleableField<Ref<T>>;

/// Conversions between toggleable fields and plain values.
namespace ToggleableFieldExtensions {

/// Null while the field is off.
template <class T>
T EvaluateField(const ToggleableField<T>& field) {
    return field.EvaluateField();
}
template <class T>
std::optional<T> ToNullable(const ToggleableField<T>& field) {
    return field.ToNullable();
}
/// Toggled exactly when there is a value.
template <class T>
ToggleableField<T> ToToggleableField(const std::optional<T>& value) {
    return ToggleableField<T>(value.value_or(T()), value.has_value());
}
/// None of the fields is toggled.
template <class T>
std::vector<ToggleableField<T>> ToToggleableList(const std::vector<T>& list) {
    return std::vector<ToggleableField<T>>(list.begin(), list.end());
}
/// The values of all the fields, on or off.
template <class T>
std::vector<T> ToValueList(const std::vector<ToggleableField<T>>& list) {
    std::vector<T> values;
    for (const ToggleableField<T>& field : list) values.push_back(field.Value());
    return values;
}
/// The values of the fields that are on, or of those that are off.
template <class T>
std::vector<T> ToValueListFiltered(const std::vector<ToggleableField<T>>& list, bool toggled) {
    std::vector<T> values;
    for (const ToggleableField<T>& field : list) {
        if (field.IsToggled() == toggled) values.push_back(field.Value());
    }
    return values;
}

}  // namespace ToggleableFieldExtensions

using ToggleableFieldExtensions::ToToggleableField;
using ToggleableFieldExtensions::ToToggleableList;
using ToggleableFieldExtensions::ToValueList;
using ToggleableFieldExtensions::ToValueListFiltered;

}  // namespace Korrin
