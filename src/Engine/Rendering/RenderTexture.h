#pragma once

#include "Engine/Rendering/Texture.h"

namespace Engine {

/// A texture that cameras draw into. It costs nothing until something is really drawn.
class RenderTexture final : public Texture {
    REFLECTED(RenderTexture);

public:
    RenderTexture() = default;
    explicit RenderTexture(Vector2Int size) : Texture(size) {}

    Rect Area() const { return Rect::FromMinMax({}, Size()); }

    // Only while drawing.
    uint32_t Framebuffer();
    /// A multisampled stand-in of the same size, to be copied from when it is finished.
    uint32_t SmoothFramebuffer();

private:
    Gpu::Handle _framebuffer{Gpu::Handle::Kind::Framebuffer};
    Gpu::Handle _depth{Gpu::Handle::Kind::Renderbuffer};
    Gpu::Handle _smoothFramebuffer{Gpu::Handle::Kind::Framebuffer};
    Gpu::Handle _smoothColor{Gpu::Handle::Kind::Renderbuffer};
    Gpu::Handle _smoothDepth{Gpu::Handle::Kind::Renderbuffer};
};

}  // namespace Engine
