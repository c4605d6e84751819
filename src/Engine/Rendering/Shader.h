#pragma once

#include <string>
#include <string_view>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Math/Vector.h"
#include "Engine/Rendering/Gpu.h"

namespace Engine {

class Texture;

/// A `.glsl` file that holds both stages, under `#ifdef VERTEX` and `#ifdef FRAGMENT`. The engine puts the version
/// (300 es) and high precision in front, and compiles it on first use.
class Shader final : public Asset {
    REFLECTED(Shader);

public:
    Shader() = default;
    explicit Shader(std::string source) : _source(std::move(source)) {}

    /// Puts the shader with that key to use. Throws when there is none.
    static Shader& Use(std::string_view key);
    /// Throws when it does not compile.
    void Use();

    /// A switch that every shader sees, as a `uniform bool` of that name, from its next Use.
    static void SetGlobalKeyword(const std::string& name, bool enabled);
    static bool IsGlobalKeywordEnabled(const std::string& name);

    // Uniforms of the shader in use. A name that it lacks is ignored.
    void Set(const std::string& name, int value);
    void Set(const std::string& name, float value);
    void Set(const std::string& name, Vector2 value);
    void Set(const std::string& name, Vector3 value);
    void Set(const std::string& name, Vector4 value);
    void Set(const std::string& name, Color value);
    void Set(const std::string& name, const Matrix4& value);
    /// The first elements of a `uniform float name[N]`.
    void Set(const std::string& name, std::span<const float> values);
    void Set(const std::string& name, std::span<const Vector4> values);
    void Set(const std::string& name, Texture& texture, int unit = 0);

private:
    void Link();
    int Location(const std::string& name);

    std::string _source;
    Gpu::Handle _program{Gpu::Handle::Kind::Program};
    OrderedMap<std::string, int> _locations;
};

}  // namespace Engine
