/*
 * Keeps the enabled lights and lamps in the order they were enabled, and picks from them the
 * lighting of a camera's pass. Of starts from the studio light, lets matching lights replace it
 * and then adds lamps; Apply hands the result to a shader. Lamps are held as plain pointers, so a
 * Lighting must not outlive them.
 */
#include "Engine/Rendering/Light.h"

#include <array>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Shader.h"

namespace Engine {

REFLECT(Light, Component) {
    FIELD(Tint);
    FIELD(Ambient);
    FIELD(Bounce);
    FIELD(Rim);
    FIELD(Fog);
    FIELD(FogRange);
}

REFLECT(Lamp, Component) {
    FIELD(Tint);
    FIELD(Intensity);
    FIELD(Range);
}

namespace {

struct Sources {
    std::vector<Light*> Lights;
    std::vector<Lamp*> Lamps;
    Ref<Light> Default = New<Light>();
};

EngineLocal<Sources> sources;

}  // namespace

void Light::OnEnable() {
    sources->Lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(sources->Lights, this);
}

void Lamp::OnEnable() {
    sources->Lamps.push_back(this);
}

void Lamp::OnDisable() {
    std::erase(sources->Lamps, this);
}

Lighting Lighting::Of(const Camera& camera) {
    Lighting lighting = Studio(camera.Owner().Rotation());
    for (Light* light : sources->Lights) {
        if (camera.CullingMask.Contains(light->Owner().Layer())) lighting = {light, light->Owner().Forward()};
    }
    // This comes after the lights, since a match above replaces the whole Lighting, lamps
    // included.
    for (const Lamp* lamp : sources->Lamps) {
        if (lighting.Lamps.size() == MOST_LAMPS) break;
        if (camera.CullingMask.Contains(lamp->Owner().Layer())) lighting.Lamps.push_back(lamp);
    }
    return lighting;
}

Lighting Lighting::Studio(const Quaternion& viewer) {
    // The vector points right, down and ahead as the viewer sees it; the rotation turns it into
    // the world.
    return {sources->Default, viewer * Normalized(Vector3(0.7f, -0.55f, 0.55f))};
}

void Lighting::Apply(Shader& shader) const {
    shader.Set("uToLight", -Direction);
    shader.Set("uLight", Main->Tint);
    shader.Set("uAmbient", Main->Ambient);
    shader.Set("uBounce", Main->Bounce);
    shader.Set("uRim", Main->Rim);
    shader.Set("uFog", Main->Fog);
    shader.Set("uFogRange", Main->FogRange);

    std::array<Vector4, MOST_LAMPS> places;
    std::array<Vector4, MOST_LAMPS> colors;
    // Relies on there being no more than MOST_LAMPS entries, as Of ensures; more would write past
    // the arrays.
    for (size_t i = 0; i < Lamps.size(); ++i) {
        const Lamp& lamp = *Lamps[i];
        // The fourth component is the inverse of the range: 5 becomes 0.2. The limit of 0.01 keeps
        // a range of 0 from dividing by zero and gives 100.
        places[i] = {lamp.Owner().Position(), 1 / std::max(lamp.Range, 0.01f)};
        colors[i] = Vector4(lamp.Tint.r, lamp.Tint.g, lamp.Tint.b, 0) * lamp.Intensity;
    }
    shader.Set("uLampPlaces", places);
    shader.Set("uLampColors", colors);
}

}  // namespace Engine
