/*
 * Builds the framebuffers of a texture on first request and returns the same ones afterwards.
 * Framebuffer draws straight into the texture; SmoothFramebuffer draws into multisampled
 * renderbuffers of the same size.
 */
#include "Engine/Rendering/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "Engine/Assets/Settings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/GraphicsSettings.h"

namespace Engine {

REFLECT(RenderTexture, Texture) {}

namespace {

// Works on the framebuffer that is bound, so the caller's TargetScope must be open. With 0 samples
// the storage is an ordinary one.
void Attach(Gpu::Handle& buffer, GLenum attachment, GLenum format, Vector2Int size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
}

void RequireComplete(Gpu::Handle& framebuffer, Vector2Int size) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
    // Released, so that the next call does not take the incomplete framebuffer for a finished one.
    framebuffer.Release();
    throw Exception("Cannot draw into a texture of {} x {} pixels", size.x, size.y);
}

}  // namespace

uint32_t RenderTexture::Framebuffer() {
    if (_framebuffer.Exists()) return _framebuffer.Name();
    const Gpu::TargetScope scope(_framebuffer.Name(), Area());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), 0);
    Attach(_depth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, Size(), 0);
    RequireComplete(_framebuffer, Size());
    // New depth storage has undefined contents.
    Gpu::ClearDepth();
    return _framebuffer.Name();
}

uint32_t RenderTexture::SmoothFramebuffer() {
    if (_smoothFramebuffer.Exists()) return _smoothFramebuffer.Name();
    const Gpu::TargetScope scope(_smoothFramebuffer.Name(), Area());
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // OpenGL refuses more samples than its limit. The setting is read only when the framebuffer is
    // built, so a later change does not reach an existing one.
    const int samples = std::clamp(Settings::Get<GraphicsSettings>().Samples, 0, mostSamples);
    Attach(_smoothColor, GL_COLOR_ATTACHMENT0, GL_RGBA8, Size(), samples);
    Attach(_smoothDepth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, Size(), samples);
    RequireComplete(_smoothFramebuffer, Size());
    return _smoothFramebuffer.Name();
}

}  // namespace Engine
