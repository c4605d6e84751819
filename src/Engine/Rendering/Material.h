#pragma once

#include <span>
#include <string>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Shader.h"

namespace Engine {

class ContentCheck;
class Sprite;

enum class BlendMode { Opaque, Transparent, Additive };

/// How a mesh's surface is drawn. Share it: renderers with the same mesh and material take one draw call together,
/// whatever their own tints and floats.
class Material final : public Asset {
    REFLECTED(Material);

public:
    static constexpr size_t OBJECT_FLOAT_COUNT = 4;
    static constexpr size_t OPACITY = 1;  ///< Which of the object floats that is.

    /// Plain, lit and opaque.
    static Material& Default();

    Ref<Shader> Program;  ///< Null: Shaders/Lit.
    BlendMode Blend = BlendMode::Opaque;
    bool TwoSided = false;
    /// Blends over everything else of its sorting order, effects too, and is hidden by nothing: a number over the
    /// battle.
    bool Overlay = false;
    Color Tint = Color::WHITE;
    Color FlashColor = Color::WHITE;
    float Emission = 0;  ///< 1: ignores the light.
    float Rim = 1;
    float Fog = 1;
    /// The names of the four floats that each renderer may have its own value of. To the lit shader they mean: how
    /// much of the flash colour, how opaque, how grey, and how much extra glow. Rename them to suit the code that sets
    /// them.
    std::vector<std::string> ObjectFloats{"Flash", "Opacity", "Dim", "Glow"};
    /// Uniforms of a custom shader, and the values of object floats that a renderer has not set.
    OrderedMap<std::string, float> Floats;
    OrderedMap<std::string, Vector4> Vectors;
    OrderedMap<std::string, int> Ints;
    /// Each sets the first elements of a `uniform float name[N]` of a custom shader.
    OrderedMap<std::string, std::vector<float>> FloatArrays;
    /// Samplers of a custom shader; white where null. A sprite may share its texture, so the shader also gets the vec4
    /// `<name>Rect`: the corner and the size of the sprite's part, and what else the sprite gives it (a glyph strip's
    /// `<name>Advances`).
    OrderedMap<std::string, Ref<Sprite>> Textures;

    /// One to change without touching those who share this one.
    Ref<Material> Copy() const;
    void CopyFrom(const Material& other);

    bool HasFloat(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { Floats[name] = value; }
    void SetInt(const std::string& name, int value) { Ints[name] = value; }
    /// Allocates only when the array grows.
    void SetFloatArray(const std::string& name, std::span<const float> values);
    /// The object floats of a renderer that has these values of its own.
    Vector4 PackObjectFloats(const OrderedMap<std::string, float>& own) const;
    /// Only while drawing: puts its shader to use, with its values.
    Shader& Use(std::string_view defaultProgram = "Shaders/Lit") const;

private:
    void Validate(ContentCheck& check) const;
};

}  // namespace Engine
