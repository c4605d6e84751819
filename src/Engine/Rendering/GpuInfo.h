#pragma once

#include <string>

namespace Engine {

/// What the graphics driver says of itself.
struct GpuInfo {
    /// In a run that never draws, the defaults.
    static GpuInfo Query();

    std::string Name = "Unknown";
    std::string Vendor = "Unknown";
    std::string Version = "Unknown";
    int Level = 0;  ///< 30 for OpenGL ES 3.0.
    int MaxTextureSize = 0;
    int MaxRenderTargets = 0;
    int MaxSamples = 0;
    std::string Extensions;
};

}  // namespace Engine
