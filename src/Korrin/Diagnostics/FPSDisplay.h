#pragma once

#include "Engine/UI/PointerEvents.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Renderer;
class Canvas;
class Text;
}  // namespace Engine

namespace Korrin::inline External::inline FPS_Stats {

/// Measures the frame rate over the latest frames. Until there have been that many, the rest count as 0.
class FPSCounter final : public Component {
    REFLECTED(FPSCounter);

public:
    int AverageFPS() const { return _averageFPS; }
    int HighestFPS() const { return _highestFPS; }
    int LowestFPS() const { return _lowestFPS; }
    void SetFrameRange(int frames) { _FrameRange = frames; }

private:
    void OnFrameUpdate() override;

    int _FrameRange = 60;
    int _averageFPS = 0;
    int _highestFPS = 0;
    int _lowestFPS = 0;
    std::vector<int> _fpsBuffer;
    size_t _fpsBufferIndex = 0;
};

/// Writes the frame rate into a text on a world canvas, and jumps out of the pointer's way.
class FPSDisplay final : public Component, public IPointerEnterHandler, public IPointerExitHandler {
    REFLECTED(FPSDisplay);

public:
    void OnPointerEnter(const PointerEvent&) override { _underPointer = true; }
    void OnPointerExit(const PointerEvent&) override { _underPointer = false; }

private:
    void OnWake() override;
    void OnFrameUpdate() override;

    std::string _SortingLayerName = "UI";  ///< Of the text's canvas.
    int _SortingOrder = 1000;              ///< Of the background; the text's canvas is one above.
    Weak<Renderer> _SpriteRenderer;        ///< The background; optional.
    Weak<Canvas> _MeshRenderer;            ///< What draws the text; optional, else the canvas below it.
    Weak<FPSCounter> _fpsCounter;
    Weak<Text> _textMesh;
    double _lastUpdate = 0;
    bool _underPointer = false;
};

}  // namespace Korrin::inline External::inline FPS_Stats
