#include "Engine/Rendering/Gpu.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <memory>
#include <unordered_set>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Exception.h"
#include "Engine/Math/Math.h"

namespace Engine::Gpu {

namespace {

/// A context that needs no display.
class OffscreenContext {
public:
    OffscreenContext() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        _videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!_videoStarted) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        _window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _context = SDL_GL_CreateContext(_window);
    }
    ~OffscreenContext() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenContext(const OffscreenContext&) = delete;

    bool Works() const { return _context != nullptr; }

private:
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

struct Device {
    ~Device() {
        for (Handle* handle : Handles) handle->Release();
    }

    bool HasContext = false;
    std::unique_ptr<OffscreenContext> Offscreen;
    std::unordered_set<Handle*> Handles;
    std::unique_ptr<Geometry> Fullscreen;
    const TargetScope* Target = nullptr;
    Statistics Work;
};

EngineLocal<Device> device;

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void ApplyStencil(StencilUse use) {
    Switch(GL_STENCIL_TEST, use != StencilUse::Off);
    const bool marks = use == StencilUse::Mark;
    glColorMask(!marks, !marks, !marks, !marks);
    glStencilMask(marks ? 0xff : 0);
    glStencilOp(GL_KEEP, GL_KEEP, marks ? GL_REPLACE : GL_KEEP);
    glStencilFunc(use == StencilUse::Inside ? GL_EQUAL : use == StencilUse::Outside ? GL_NOTEQUAL : GL_ALWAYS, 1, 0xff);
}

void ApplyState(const DrawState& state) {
    Switch(GL_BLEND, state.Blend);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.TestDepth);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(state.WriteDepth);
    Switch(GL_CULL_FACE, state.CullBackFaces);
    glFrontFace(GL_CW);
    ApplyStencil(state.Stencil);
}

void CountDraw(size_t indices) {
    ++Stats().DrawCalls;
    Stats().Triangles += indices / 3;
}

int BytesOf(Attribute attribute) {
    return attribute == Attribute::Rgba8 ? 4 : static_cast<int>(attribute) * sizeof(float);
}

void DescribeInputs(const std::vector<Attribute>& layout, GLuint location, GLuint divisor) {
    int stride = 0;
    for (const Attribute attribute : layout) stride += BytesOf(attribute);
    uintptr_t offset = 0;
    for (const Attribute attribute : layout) {
        const bool bytes = attribute == Attribute::Rgba8;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, bytes ? 4 : static_cast<int>(attribute), bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                              bytes, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location++, divisor);
        offset += BytesOf(attribute);
    }
}

/// Left, bottom, right and top.
glm::ivec4 PixelEdges(const Rect& rect) {
    return {Math::RoundToInt(rect.x), Math::RoundToInt(rect.y), Math::RoundToInt(rect.XMax()),
            Math::RoundToInt(rect.YMax())};
}

}  // namespace

uint32_t Handle::Name() {
    if (_name) return _name;
    RequireContext();
    switch (_kind) {
        case Kind::Buffer: glGenBuffers(1, &_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
        case Kind::Texture: glGenTextures(1, &_name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
        case Kind::Program: _name = glCreateProgram(); break;
    }
    device->Handles.insert(this);
    return _name;
}

void Handle::Release() {
    if (!_name) return;
    switch (_kind) {
        case Kind::Buffer: glDeleteBuffers(1, &_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
        case Kind::Texture: glDeleteTextures(1, &_name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
        case Kind::Program: glDeleteProgram(_name); break;
    }
    _name = 0;
    if (Device* current = device.IfMade()) current->Handles.erase(this);
}

Geometry::Geometry(std::vector<Attribute> vertex, std::vector<Attribute> instance)
    : _vertexLayout(std::move(vertex)), _instanceLayout(std::move(instance)) {}

void Geometry::Bind() {
    const bool described = _array.Exists();
    glBindVertexArray(_array.Name());
    if (described) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    DescribeInputs(_vertexLayout, 0, 0);
    if (_instanceLayout.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Name());
    DescribeInputs(_instanceLayout, _vertexLayout.size(), 1);
}

void Geometry::UploadBytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices, BufferUsage usage) {
    const GLenum hint = usage == BufferUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    glBufferData(GL_ARRAY_BUFFER, vertices.size(), vertices.data(), hint);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), hint);
    _indexCount = indices.size();
}

void Geometry::Draw(const DrawState& state, size_t firstIndex, size_t indexCount) {
    if (indexCount == 0) return;
    if (firstIndex + indexCount > _indexCount) throw Exception("A draw reaches past the uploaded indices");
    Bind();
    ApplyState(state);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    CountDraw(indexCount);
}

void Geometry::DrawInstanceBytes(const DrawState& state, std::span<const std::byte> instances, size_t count,
                                 size_t firstIndex, size_t indexCount) {
    if (indexCount == 0 || count == 0) return;
    if (firstIndex + indexCount > _indexCount) throw Exception("A draw reaches past the uploaded indices");
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Name());
    glBufferData(GL_ARRAY_BUFFER, instances.size(), instances.data(), GL_STREAM_DRAW);
    ApplyState(state);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)), count);
    CountDraw(indexCount * count);
}

TargetScope::TargetScope(uint32_t framebuffer, const Rect& viewport)
    : _framebuffer(framebuffer), _viewport(viewport), _outer(std::exchange(device->Target, this)) {
    Apply();
}

TargetScope::~TargetScope() {
    device->Target = _outer;
    if (_outer) _outer->Apply();
}

void TargetScope::Apply() const {
    const glm::ivec4 edges = PixelEdges(_viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(edges.x, edges.y, edges.z - edges.x, edges.w - edges.y);
    // Clearing heeds only the scissor.
    glEnable(GL_SCISSOR_TEST);
    glScissor(edges.x, edges.y, edges.z - edges.x, edges.w - edges.y);
}

void TargetScope::CopyFrom(uint32_t framebuffer, const Rect& source) const {
    const glm::ivec4 from = PixelEdges(source);
    const glm::ivec4 to = PixelEdges(_viewport);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(from.x, from.y, from.z, from.w, to.x, to.y, to.z, to.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
}

void AdoptCurrentContext() {
    device->HasContext = true;
}

void RequireContext() {
    if (device->HasContext) return;
    auto context = std::make_unique<OffscreenContext>();
    if (!context->Works()) throw Exception("Cannot draw without OpenGL ES 3: {}", SDL_GetError());
    device->Offscreen = std::move(context);
    device->HasContext = true;
}

void ClearColor(Color color) {
    // A mask that drew last left the colours masked, and clearing heeds that.
    glColorMask(true, true, true, true);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ClearDepth() {
    glDepthMask(true);
    glStencilMask(0xff);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void DrawFullscreen(const DrawState& state) {
    constexpr uint32_t INDICES[] = {0, 1, 2};
    std::unique_ptr<Geometry>& triangle = device->Fullscreen;
    if (!triangle) {
        triangle = std::make_unique<Geometry>(std::vector{Attribute::Float2});
        triangle->Upload(std::vector<Vector2>{{-1, -1}, {-1, 3}, {3, -1}}, INDICES);
    }
    triangle->Draw(state, 0, std::size(INDICES));
}

Statistics& Stats() {
    return device->Work;
}

}  // namespace Engine::Gpu
