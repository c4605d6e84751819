#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"

/// A thin layer over OpenGL ES 3. Anything here may be made at any time, but used only while drawing.
/// Alpha is premultiplied throughout, in textures and in what shaders write; so an alpha of 0 adds light.
namespace Engine::Gpu {

/// Owns one object of the driver's, from its first use until it or the engine ends.
class Handle {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    explicit Handle(Kind kind) : _kind(kind) {}
    ~Handle() { Release(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool Exists() const { return _name != 0; }
    uint32_t Name();
    void Release();

private:
    Kind _kind;
    uint32_t _name = 0;
};

/// One input of a vertex shader. Inputs lie in the vertex without gaps, at locations 0, 1, 2...
enum class Attribute { Float1 = 1, Float2, Float3, Float4, Rgba8 };

/// How a draw meets what is there already. The default suits the interface.
/// What a draw does with the stencil: nothing, mark where it covers, or draw only where it is marked or unmarked.
enum class StencilUse { Off, Mark, Inside, Outside };

struct DrawState {
    bool Blend = true;
    bool TestDepth = false;
    bool WriteDepth = false;
    bool CullBackFaces = false;            ///< A front face runs clockwise.
    StencilUse Stencil = StencilUse::Off;  ///< A mark leaves the colours alone.
};

/// How often the uploaded data is expected to be replaced: a hint for where the driver keeps it.
enum class BufferUsage { Static, Dynamic };

/// Indexed triangles, which may be replaced every frame.
class Geometry {
public:
    /// The inputs of an instance take the locations after the vertex's.
    explicit Geometry(std::vector<Attribute> vertex, std::vector<Attribute> instance = {});

    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices, std::span<const uint32_t> indices,
                BufferUsage usage = BufferUsage::Dynamic) {
        UploadBytes(std::as_bytes(std::span(vertices)), indices, usage);
    }
    /// Draws a run of the indices with the shader in use.
    void Draw(const DrawState& state, size_t firstIndex, size_t indexCount);
    template <class Instance>
    void DrawInstances(const DrawState& state, const std::vector<Instance>& instances) {
        DrawInstanceBytes(state, std::as_bytes(std::span(instances)), instances.size(), 0, _indexCount);
    }
    /// The same for a run of the indices.
    template <class Instance>
    void DrawInstances(const DrawState& state, const std::vector<Instance>& instances, size_t firstIndex,
                       size_t indexCount) {
        DrawInstanceBytes(state, std::as_bytes(std::span(instances)), instances.size(), firstIndex, indexCount);
    }

private:
    void Bind();
    void UploadBytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices, BufferUsage usage);
    void DrawInstanceBytes(const DrawState& state, std::span<const std::byte> instances, size_t count,
                           size_t firstIndex, size_t indexCount);

    std::vector<Attribute> _vertexLayout;
    std::vector<Attribute> _instanceLayout;
    size_t _indexCount = 0;
    Handle _array{Handle::Kind::VertexArray};
    Handle _vertices{Handle::Kind::Buffer};
    Handle _indices{Handle::Kind::Buffer};
    Handle _instances{Handle::Kind::Buffer};
};

/// Sends drawing to a part of a framebuffer, in pixels, while it exists.
class [[nodiscard]] TargetScope {
public:
    TargetScope(uint32_t framebuffer, const Rect& viewport);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

    /// Copies a rectangle of another framebuffer over the viewport.
    void CopyFrom(uint32_t framebuffer, const Rect& source) const;

private:
    void Apply() const;

    uint32_t _framebuffer;
    Rect _viewport;
    const TargetScope* _outer;
};

/// Says that a context is current on this thread, and stays so until the application has ended.
void AdoptCurrentContext();
/// Makes an offscreen context unless there is one. Throws when the machine cannot.
void RequireContext();

void ClearColor(Color color);
void ClearDepth();  ///< And the stencil.
/// Covers the viewport, with the shader in use; its input 0 runs from -1 to 1.
void DrawFullscreen(const DrawState& state);

/// Work done since the last frame began to be drawn.
struct Statistics {
    int DrawCalls = 0;
    size_t Triangles = 0;
};
Statistics& Stats();

}  // namespace Engine::Gpu
