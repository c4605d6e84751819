/*
 * Loads GLSL sources as assets, links each into a program on its first Use, and sends uniforms to
 * it. Use comes before Set, because the Set overloads write to whichever program GL has current,
 * while Location looks names up in this shader's own program. Keywords live in one engine-local
 * map that Use copies into the program each time.
 */
#include "Engine/Rendering/Shader.h"

#include <GLES3/gl3.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Storage/Files.h"

namespace Engine {

REFLECT(Shader, Asset) {}

namespace {

Ref<Asset> ImportShader(const std::filesystem::path& file) {
    return New<Shader>(Files::Read(file).value());
}

const AssetImporter importer{".glsl", &TypeOf<Shader>, &ImportShader};

/// Every keyword ever switched, on or off: a program that was used while one was on must see it off again.
EngineLocal<OrderedMap<std::string, bool>> keywords;

template <class GetLog>
std::string LogOf(GLuint name, GetLog getLog) {
    // Starts empty in case GL writes nothing; a longer log is cut to fit.
    char text[2048] = "";
    getLog(name, sizeof text, nullptr, text);
    return text;
}

/// Gives the compiler's messages.
std::string AttachStage(GLuint program, GLenum stage, std::string_view macro, const std::string& source) {
    // GLSL wants the version on the very first line, so the source cannot come before it. The
    // #line directive makes the compiler's messages count lines from the start of the source
    // itself.
    const std::string text =
        fmt::format("#version 300 es\n#define {}\nprecision highp float;\n#line 1\n{}", macro, source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    std::string log = LogOf(shader, &glGetShaderInfoLog);
    // Only marks the shader for deletion: GL keeps it for as long as it is attached to the
    // program.
    glDeleteShader(shader);
    return log;
}

}  // namespace

Shader& Shader::Use(std::string_view key) {
    const Ref<Shader> shader = Assets::TryLoad<Shader>(key);
    if (!shader) throw Exception("The content has no shader '{}'", key);
    shader->Use();
    return *shader;
}

void Shader::Use() {
    // Linking waits until here because it needs a current GL context, which an import does not.
    if (!_program.Exists()) Link();
    glUseProgram(_program.Name());
    // Uniform values belong to a program, not to the context, so a switch has to be sent again to
    // each program that is put to use.
    for (const auto& [name, enabled] : *keywords) glUniform1i(Location(name), enabled ? 1 : 0);
}

// Only records the switch. A program that is already in use keeps its old value until Use runs
// again.
void Shader::SetGlobalKeyword(const std::string& name, bool enabled) {
    (*keywords)[name] = enabled;
}

bool Shader::IsGlobalKeywordEnabled(const std::string& name) {
    // A name that was never switched has no entry and counts as off.
    const bool* enabled = keywords->Find(name);
    return enabled && *enabled;
}

void Shader::Link() {
    const GLuint program = _program.Name();
    // Compile status is not asked for: a stage that failed to compile makes the link fail, and the
    // logs of both stages are then already at hand for the exception.
    std::string log = AttachStage(program, GL_VERTEX_SHADER, "VERTEX", _source);
    log += AttachStage(program, GL_FRAGMENT_SHADER, "FRAGMENT", _source);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    log += LogOf(program, &glGetProgramInfoLog);
    // Without this, the next Use would find a program and put the unlinked one to use. Released,
    // it is compiled again and throws again.
    _program.Release();
    throw Exception("The shader '{}' does not compile: {}", Key(), log);
}

int Shader::Location(const std::string& name) {
    if (const int* known = _locations.Find(name)) return *known;
    // A name the program lacks gives -1, which is remembered like any other location. GL ignores a
    // uniform call on -1, so Set needs no check.
    return _locations[name] = glGetUniformLocation(_program.Name(), name.c_str());
}

void Shader::Set(const std::string& name, int value) {
    glUniform1i(Location(name), value);
}

void Shader::Set(const std::string& name, float value) {
    glUniform1f(Location(name), value);
}

void Shader::Set(const std::string& name, Vector2 value) {
    glUniform2f(Location(name), value.x, value.y);
}

void Shader::Set(const std::string& name, Vector3 value) {
    glUniform3f(Location(name), value.x, value.y, value.z);
}

void Shader::Set(const std::string& name, Vector4 value) {
    glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}

void Shader::Set(const std::string& name, Color value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}

void Shader::Set(const std::string& name, const Matrix4& value) {
    // No transpose, as the matrix already lies in memory column by column.
    glUniformMatrix4fv(Location(name), 1, false, &value[0][0]);
}

void Shader::Set(const std::string& name, std::span<const float> values) {
    if (!values.empty()) glUniform1fv(Location(name), values.size(), values.data());
}

void Shader::Set(const std::string& name, std::span<const Vector4> values) {
    // The check also guards values[0], which an empty span does not have.
    if (!values.empty()) glUniform4fv(Location(name), values.size(), &values[0].x);
}

void Shader::Set(const std::string& name, Texture& texture, int unit) {
    texture.Bind(unit);
    // A sampler uniform holds the number of a texture unit, not the texture's name.
    glUniform1i(Location(name), unit);
}

}  // namespace Engine
