#pragma once

#include <algorithm>
#include <optional>
#include <ranges>
#include <vector>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils {

/// An optional setting that keeps its value while it is off, so that unchecking and checking again brings the old
/// value back. In content, giving a value switches it on (`Cooldown: 3`); `{IsToggled: false, Value: 3}` spells both
/// out. In JSON it is {"HasValue", "Value"}, in either order.
template <class T>
struct AToggleableField {
    REFLECTED_STRUCT_TEMPLATE(AToggleableField) {
        FIELD(_IsToggled).Json("HasValue").Alias("_IsToggled").Alias("isToggled");
    }

    virtual ~AToggleableField() = default;

    bool IsToggled() const { return _IsToggled; }
    void SetIsToggled(bool isToggled) { _IsToggled = isToggled; }
    /// The value, whatever IsToggled says.
    virtual const T& Value() const = 0;

    std::optional<T> ToNullable() const { return _IsToggled ? std::optional<T>(Value()) : std::nullopt; }
    /// For a handle this is null while the field is off.
    T EvaluateField(T fallback = T()) const { return _IsToggled ? Value() : fallback; }
    bool operator==(const AToggleableField&) const = default;

    bool _IsToggled = false;

protected:
    AToggleableField() = default;
    explicit AToggleableField(bool isToggled) : _IsToggled(isToggled) {}
    AToggleableField(const AToggleableField&) = default;
    AToggleableField& operator=(const AToggleableField&) = default;

    /// Content may give the value alone, which switches the field on; JSON always gives the members, and null
    /// switches it off.
    template <class Field>
    static void ReadField(Field& field, T& value, const Json& node, Reader& reader) {
        if (!reader.IsContent() && node.IsNull()) {
            field._IsToggled = false;
        } else if (!reader.IsContent() ||
                   std::ranges::any_of(ToggleNames, [&](const char* name) { return node.Find(name); })) {
            reader.ReadFields(node, {&TypeOf<Field>(), &field});
        } else {
            field._IsToggled = !node.IsNull() || !node.Tag.empty();
            if (field._IsToggled) CodecOf<T>().Read(node, &value, reader);
        }
    }
    template <class Field>
    static Json WriteField(const Field& field, Writer& writer) {
        return writer.WriteFields({&TypeOf<Field>(), const_cast<Field*>(&field)});
    }

private:
    static constexpr const char* ToggleNames[] = {"IsToggled", "_IsToggled", "isToggled"};
};

/// A toggleable value.
template <class T>
struct ToggleableField final : AToggleableField<T> {
    REFLECTED_STRUCT_TEMPLATE(ToggleableField, AToggleableField<T>) {
        // Content reads it as Field, or as authored, or as Value; an object's value also as _Reference.
        auto& field = FIELD(_Field).Json("Value").Alias("_Field").Alias("Value").Alias("field");
        if constexpr (AnyHandle<T>) field.Alias("_Reference");
    }

    ToggleableField() = default;
    /// A plain value makes a field that is off: `_Cooldown = 3` keeps the value and unchecks the box.
    ToggleableField(T value, bool isToggled = false) : AToggleableField<T>(isToggled), _Field(std::move(value)) {}
    /// The value, whatever IsToggled says.
    operator const T&() const { return _Field; }

    const T& Field() const { return _Field; }
    void SetField(T value) { _Field = std::move(value); }
    const T& Value() const override { return _Field; }
    bool operator==(const ToggleableField&) const = default;

    void ReadFrom(const Json& node, Reader& reader) { this->ReadField(*this, _Field, node, reader); }
    Json WriteTo(Writer& writer) const { return this->WriteField(*this, writer); }

    T _Field{};  ///< Whatever _IsToggled says.
};

/// An optional object, of any subclass of T; content and JSON name it in the same ways as a referenced asset.
template <class T>
struct ToggleableReference final : AToggleableField<Ref<T>> {
    REFLECTED_STRUCT_TEMPLATE(ToggleableReference, AToggleableField<Ref<T>>) {
        // Earlier, an optional object was a toggleable field of a handle, and content named its value so.
        FIELD(_Reference)
            .Json("Value")
            .Alias("_Reference")
            .Alias("Value")
            .Alias("_Field")
            .Alias("Field")
            .Alias("field");
    }

    ToggleableReference() = default;
    /// A plain object makes a field that is off.
    ToggleableReference(Ref<T> reference, bool isToggled = false)
        : AToggleableField<Ref<T>>(isToggled), _Reference(std::move(reference)) {}
    /// The object, whatever IsToggled says.
    operator const Ref<T>&() const { return _Reference; }

    const Ref<T>& Reference() const { return _Reference; }
    void SetReference(Ref<T> reference) { _Reference = std::move(reference); }
    const Ref<T>& Value() const override { return _Reference; }
    bool operator==(const ToggleableReference&) const = default;

    void ReadFrom(const Json& node, Reader& reader) { this->ReadField(*this, _Reference, node, reader); }
    Json WriteTo(Writer& writer) const { return this->WriteField(*this, writer); }

    Ref<T> _Reference;  ///< Whatever _IsToggled says.
};

/// Conversions between toggleable fields and plain values. The list forms are lazy: they read the list as they are
/// iterated, so it must outlive them unless it is handed over.
namespace ToggleableFieldExtensions {

namespace Detail {
/// A list may hold the fields themselves, or handles or pointers to them, some of which may be missing.
template <class Element>
auto ToggleableOf(const Element& element) {
    if constexpr (requires { element.IsToggled(); }) {
        return &element;
    } else {
        return element ? &*element : nullptr;
    }
}
}  // namespace Detail

/// Null while the field is off.
template <class T>
T EvaluateField(const AToggleableField<T>& field) {
    return field.EvaluateField();
}
template <class T>
std::optional<T> ToNullable(const AToggleableField<T>& field) {
    return field.ToNullable();
}
/// Toggled exactly when there is a value.
template <class T>
ToggleableField<T> ToToggleableField(const std::optional<T>& value) {
    return ToggleableField<T>(value.value_or(T()), value.has_value());
}
/// None of the fields is toggled.
template <std::ranges::viewable_range List>
auto ToToggleableList(List&& list) {
    using T = std::ranges::range_value_t<List>;
    return std::views::transform(std::forward<List>(list), [](const T& value) { return ToggleableField<T>(value); });
}
/// The values of all the fields, on or off.
template <std::ranges::viewable_range List>
auto ToValueList(List&& list) {
    return std::views::transform(std::forward<List>(list), [](const auto& field) { return field.Value(); });
}
/// The values of the fields that are there and are on, or of those that are off.
template <std::ranges::viewable_range List>
auto ToValueListFiltered(List&& list, bool toggled) {
    return std::forward<List>(list) | std::views::filter([toggled](const auto& element) {
               const auto* field = Detail::ToggleableOf(element);
               return field && field->IsToggled() == toggled;
           }) |
           std::views::transform([](const auto& element) { return Detail::ToggleableOf(element)->Value(); });
}

}  // namespace ToggleableFieldExtensions

using ToggleableFieldExtensions::ToToggleableField;
using ToggleableFieldExtensions::ToToggleableList;
using ToggleableFieldExtensions::ToValueList;
using ToggleableFieldExtensions::ToValueListFiltered;

}  // namespace Korrin::inline Utils
