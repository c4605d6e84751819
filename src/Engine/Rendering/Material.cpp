/*
 * Holds the settings of a surface and passes them to a shader. Use puts the material's own shader
 * in use, or the caller's default if it has none, sets the fixed values, then those stored by
 * uniform name, and returns the shader so that the caller can set more. Floats named in
 * ObjectFloats may differ by object, and PackObjectFloats gathers them into one vector.
 */
#include "Engine/Rendering/Material.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture.h"

namespace Engine {

REFLECT(Material, Asset) {
    type.Check(&Material::Validate);
    FIELD(Program);
    FIELD(Blend);
    FIELD(TwoSided);
    FIELD(Overlay);
    FIELD(Tint);
    FIELD(FlashColor);
    FIELD(Emission);
    FIELD(Rim);
    FIELD(Fog);
    FIELD(ObjectFloats).Replace();
    FIELD(Floats);
    FIELD(Vectors);
    FIELD(Ints);
    FIELD(FloatArrays);
    FIELD(Textures);
}

namespace {
constexpr int FIRST_TEXTURE_UNIT = 4;  // The interface has those below.

EngineLocal<Ref<Material>> defaultMaterial;
}  // namespace

// Made at first use and then shared, so a change to it reaches everything that draws with it.
Material& Material::Default() {
    if (!*defaultMaterial) *defaultMaterial = New<Material>();
    return **defaultMaterial;
}

bool Material::HasFloat(const std::string& name) const {
    return Floats.contains(name) || std::ranges::find(ObjectFloats, name) != ObjectFloats.end();
}

float Material::GetFloat(const std::string& name) const {
    const bool isOpacity = ObjectFloats.size() > OPACITY && ObjectFloats[OPACITY] == name;
    return Floats.GetOr(name, isOpacity ? 1 : 0);
}

// Each named slot takes the object's own value, else the material's, else the default of 1 for
// opacity and 0 for the rest. With Heat at 2 in Floats, an object that sets 0.5 packs 0.5, and one
// that sets nothing packs 2.
Vector4 Material::PackObjectFloats(const OrderedMap<std::string, float>& own) const {
    Vector4 values;
    values[OPACITY] = 1;
    if (own.empty() && Floats.empty()) return values;
    for (size_t i = 0; i < std::min(ObjectFloats.size(), OBJECT_FLOAT_COUNT); ++i) {
        const float* value = own.Find(ObjectFloats[i]);
        values[i] = value ? *value : GetFloat(ObjectFloats[i]);
    }
    return values;
}

void Material::SetFloatArray(const std::string& name, std::span<const float> values) {
    FloatArrays[name].assign(values.begin(), values.end());
}

Ref<Material> Material::Copy() const {
    const auto copy = New<Material>();
    copy->CopyFrom(*this);
    return copy;
}

void Material::CopyFrom(const Material& other) {
    // Assigning one tuple of references to the other copies member by member. A new field must
    // join this list as well as REFLECT, or copies lose it.
    const auto values = [](auto& m) {
        return std::tie(m.Program, m.Blend, m.TwoSided, m.Overlay, m.Tint, m.FlashColor, m.Emission, m.Rim, m.Fog,
                        m.ObjectFloats, m.Floats, m.Vectors, m.Ints, m.FloatArrays, m.Textures);
    };
    values(*this) = values(other);
}

Shader& Material::Use(std::string_view defaultProgram) const {
    // Making a sprite's pixels may change the shader in use.
    for (const auto& [name, sprite] : Textures) {
        if (sprite) sprite->Region();
    }
    if (Program) Program->Use();
    Shader& shader = Program ? *Program : Shader::Use(defaultProgram);
    shader.Set("uFlashColor", FlashColor);
    // The last component is a flag: 1 for additive blending, otherwise 0.
    shader.Set("uSurface", Vector4(Emission, Rim, Fog, Blend == BlendMode::Additive));
    for (const auto& [name, value] : Floats) shader.Set(name, value);
    for (const auto& [name, value] : Vectors) shader.Set(name, value);
    for (const auto& [name, value] : Ints) shader.Set(name, value);
    for (const auto& [name, values] : FloatArrays) shader.Set(name, std::span<const float>(values));
    int unit = FIRST_TEXTURE_UNIT;
    for (const auto& [name, sprite] : Textures) {
        // An empty entry becomes plain white and still takes a unit. Units count up from 4, and a
        // texture named uNoise also sets uNoiseRect, the corner and size of its region on the
        // page.
        const SpriteRegion region = sprite ? sprite->Region() : SpriteRegion{&Texture::White()};
        shader.Set(name, *region.Page, unit++);
        shader.Set(name + "Rect", Vector4(region.Uv.Min(), region.Uv.Size()));
        if (sprite) sprite->SetShaderValues(shader, name);
    }
    return shader;
}

void Material::Validate(ContentCheck& check) const {
    if (ObjectFloats.size() > OBJECT_FLOAT_COUNT) check.Report("A material has at most four ObjectFloats");
}

}  // namespace Engine
