#pragma once

#include <type_traits>

#include "Engine/Reflection/Codecs.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils {

/// An authored reference to an object of class TBase, read as the interface that it may implement.
/// `SerializableInterfaceField<TBase, TInterface>`, or `SerializableInterfaceField<TInterface>` for any object.
/// The reference is kept whatever it points to; an object that lacks the interface reads as null. In content it is
/// the reference itself.
template <class First, class Second = void>
class SerializableInterfaceField {
public:
    using TBase = std::conditional_t<std::is_void_v<Second>, Object, First>;
    using TInterface = std::conditional_t<std::is_void_v<Second>, First, Second>;

    SerializableInterfaceField() = default;
    /// As writing Value.
    SerializableInterfaceField(TInterface* value) { SetValue(value); }
    /// Kept as it is, whether or not it has the interface.
    explicit SerializableInterfaceField(Ref<TBase> object) : field(std::move(object)) {}

    TInterface* Value() const { return dynamic_cast<TInterface*>(field.Get()); }
    /// Only a TBase can be stored; anything else stores none.
    void SetValue(TInterface* value) { field = dynamic_cast<TBase*>(value); }
    operator TInterface*() const { return Value(); }

    void ReadFrom(const Json& node, Reader& reader) { CodecOf<Ref<TBase>>().Read(node, &field, reader); }
    Json WriteTo(Writer& writer) const { return CodecOf<Ref<TBase>>().Write(&field, writer); }

    Ref<TBase> field;
};

/// The same, where a data asset is meant.
template <class TInterface>
class DataAssetInterfaceField : public SerializableInterfaceField<Asset, TInterface> {
public:
    using SerializableInterfaceField<Asset, TInterface>::SerializableInterfaceField;
};

}  // namespace Korrin::inline Utils
