#pragma once

#include <string>
#include <string_view>

#include "Engine/Math/Vector.h"

namespace Engine {

class Object;
class SceneObject;

/// Something about an object that a clip can drive.
struct AnimatedProperty {
    enum class Kind { Flag, Number, Vector, Color };

    /// Null when there is none of that name.
    static const AnimatedProperty* Find(std::string_view name);

    std::string_view Name;
    Kind ValueKind;
    /// The object or component that has the property; null when there is none.
    Object* (*TargetOn)(SceneObject& object);
    Vector4 (*Get)(Object& target, const std::string& argument);
    void (*Set)(Object& target, const std::string& argument, const Vector4& value);
    /// For a property whose keys count from the rest value: the value that a key stands for.
    Vector4 (*FromRest)(const Vector4& rest, const Vector4& key) = nullptr;
};

}  // namespace Engine
