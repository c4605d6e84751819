/*
 * Copies described objects field by field. CopyFields walks the description and leaves each value
 * to its codec, which gets the cloner along to settle where handles point. DeepCloner remembers a
 * counterpart for each original, so handles to one object end up at one copy.
 */
#include "Engine/Reflection/Clone.h"

#include "Engine/Assets/Asset.h"
#include "Engine/Scene/Component.h"

namespace Engine {

void Cloner::CopyFields(Instance from, void* to) {
    // Both are of one class, so each of its bases lies at the same distance in both.
    const auto counterpart = [&](void* part) {
        // A part 24 bytes into the source is matched with the one 24 bytes into the target.
        return static_cast<char*>(to) + (static_cast<char*>(part) - static_cast<char*>(from.Address));
    };
    from.Description->ForEachField(from.Address, [&](const Field& field, void* owner) {
        if (field.ValueCodec)
            field.ValueCodec->Copy(field.AddressIn(owner), field.AddressIn(counterpart(owner)), *this);
    });
    if (!_runsLoadHooks) return;
    // Hooks run on the target once all its fields are filled.
    from.Description->ForEachClass(to, [](const TypeDetails& details, void* self) {
        if (details.AfterLoad) details.AfterLoad(self);
    });
}

Ref<Object> DeepCloner::MakeCounterpart(const Object& original) {
    const Type* type = DescribedTypeOf(original);
    // A subclass without its own description would otherwise be copied as its base.
    if (!type || !type->IsExactTypeOf(original)) {
        throw Exception("{} cannot be copied: it does not describe itself", original.TypeName());
    }
    return _counterparts[&original] = type->Create();
}

void DeepCloner::SetCounterpart(const Object& original, Ref<Object> counterpart) {
    _counterparts[&original] = std::move(counterpart);
}

Ref<Object> DeepCloner::Map(Object& original, bool owning) {
    if (const auto known = _counterparts.find(&original); known != _counterparts.end()) return known->second;
    if (!owning || !DescribedTypeOf(original) || Cast<Asset>(&original) || Cast<Component>(&original)) return &original;

    // Registered before its fields are copied, so a cycle back to the original ends at this copy.
    const Ref<Object> copy = MakeCounterpart(original);
    CopyFields(original.Reflect(), copy->Reflect().Address);
    return copy;
}

Ref<Object> CloneObject(const Object& original) {
    DeepCloner cloner;
    const Ref<Object> copy = cloner.MakeCounterpart(original);
    cloner.CopyFields(original.Reflect(), copy->Reflect().Address);
    return copy;
}

}  // namespace Engine
