#include "Engine/Rendering/Material.h"

#include <algorithm>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Material, Asset) {
    type.Check(&Material::Validate);
    FIELD(Program);
    FIELD(Blend);
    FIELD(TwoSided);
    FIELD(Tint);
    FIELD(FlashColor);
    FIELD(Emission);
    FIELD(Rim);
    FIELD(Fog);
    FIELD(ObjectFloats).Replace();
    FIELD(Floats);
}

namespace {
EngineLocal<Ref<Material>> defaultMaterial;
}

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

Shader& Material::Use() const {
    if (Program) Program->Use();
    Shader& shader = Program ? *Program : Shader::Use("Shaders/Lit");
    shader.Set("uFlashColor", FlashColor);
    shader.Set("uSurface", Vector4(Emission, Rim, Fog, Blend == BlendMode::Additive));
    for (const auto& [name, value] : Floats) shader.Set(name, value);
    return shader;
}

void Material::Validate(ContentCheck& check) const {
    if (ObjectFloats.size() > OBJECT_FLOAT_COUNT) check.Report("A material has at most four ObjectFloats");
}

}  // namespace Engine
