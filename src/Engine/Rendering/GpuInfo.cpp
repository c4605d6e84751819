/*
 * Reads the driver's names and limits, making an offscreen context if there is none, but returns
 * the defaults in a run that does not draw.
 */
#include "Engine/Rendering/GpuInfo.h"

#include <GLES3/gl3.h>

#include "Engine/Rendering/Gpu.h"
#include "Engine/Rendering/Graphics.h"

namespace Engine {

GpuInfo GpuInfo::Query() {
    if (!Graphics::DrawsOnDemand()) return {};
    Gpu::RequireContext();
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? reinterpret_cast<const char*>(value) : "Unknown";
    };
    const auto number = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    };
    // The order must follow the fields of GpuInfo. Level packs the version: 3 and 2 give 3 * 10 +
    // 2 = 32.
    return {text(GL_RENDERER),
            text(GL_VENDOR),
            text(GL_VERSION),
            number(GL_MAJOR_VERSION) * 10 + number(GL_MINOR_VERSION),
            number(GL_MAX_TEXTURE_SIZE),
            number(GL_MAX_DRAW_BUFFERS),
            number(GL_MAX_SAMPLES),
            text(GL_EXTENSIONS)};
}

}  // namespace Engine
