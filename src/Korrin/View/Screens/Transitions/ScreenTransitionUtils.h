#pragma once

#include "Engine/Scene/Layers.h"
#include "Engine/UI/Image.h"
#include "Korrin/Prelude.h"

/// The two full-screen pictures that transitions draw on. Each is made on first use, disabled, on the window manager's
/// bottom layer, and is brought to that layer's front whenever it is asked for.
namespace Korrin::ScreenTransitionUtils {

Image& GetOrCreateImage();
RawImage& GetOrCreateRawImage();

/// Captures the cameras, and covers the screen with the picture.
RawImage& ShowScreenshot(Color color, int downSample, LayerMask ignoredLayers);
void HideScreenshot(RawImage& image);

}  // namespace Korrin::ScreenTransitionUtils
