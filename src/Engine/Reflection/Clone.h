#pragma once

#include <unordered_map>

#include "Engine/Reflection/Codec.h"

namespace Engine {

/// Copies objects by their descriptions. Assets and whatever belongs to a scene are shared unless they have been given
/// a counterpart; any other described object that is held by a Ref is copied too, once.
class DeepCloner final : public Cloner {
public:
    /// A default-made object of the same class, to which handles to `original` will be redirected.
    Ref<Object> MakeCounterpart(const Object& original);
    void SetCounterpart(const Object& original, Ref<Object> counterpart);

    Ref<Object> Map(Object& original, bool owning) override;

private:
    std::unordered_map<const Object*, Ref<Object>> _counterparts;
};

Ref<Object> CloneObject(const Object& original);

/// A copy of an asset or a plain object. For scene objects see Instantiate.
template <class T>
Ref<T> Clone(const T& original) {
    return Cast<T>(CloneObject(original));
}

}  // namespace Engine
