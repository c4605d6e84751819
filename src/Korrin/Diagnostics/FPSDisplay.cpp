/*
 * Averages the frame rate over a ring of recent frames and shows it as text. The display finds or
 * adds the counter on its own object when it wakes, then reads the average from it at intervals.
 */
#include "Korrin/Diagnostics/FPSDisplay.h"

#include <numeric>

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"

namespace Korrin::inline External::inline FPS_Stats {

REFLECT(FPSCounter, Component) {
    FIELD(_FrameRange);
}

REFLECT(FPSDisplay, Component) {
    FIELD(_SortingLayerName);
    FIELD(_SortingOrder);
    FIELD(_SpriteRenderer);
    FIELD(_MeshRenderer);
}

void FPSCounter::OnFrameUpdate() {
    // SetFrameRange stores any number, so the range is raised to at least 1 here, before it serves
    // as a size and a divisor. A changed range discards the old samples.
    _FrameRange = std::max(_FrameRange, 1);
    if (std::ssize(_fpsBuffer) != _FrameRange) {
        _fpsBuffer.assign(_FrameRange, 0);
        _fpsBufferIndex = 0;
    }
    const float duration = Time::UnscaledDeltaTime();
    // A frame without duration would divide by zero; it adds no sample, and the earlier figures
    // stay.
    if (duration <= 0) return;
    _fpsBuffer[_fpsBufferIndex] = Math::TruncateToInt(1 / duration);
    _fpsBufferIndex = (_fpsBufferIndex + 1) % _fpsBuffer.size();

    // The sum is 64-bit because very short frames give huge rates. With 30 of 60 slots filled at
    // 60, it is 1800 / 60 = 30.
    _averageFPS = Math::SaturateToInt(std::accumulate(_fpsBuffer.begin(), _fpsBuffer.end(), int64_t()) / _FrameRange);
    _highestFPS = std::ranges::max(_fpsBuffer);
    _lowestFPS = std::ranges::min(_fpsBuffer);
}

void FPSDisplay::OnWake() {
    _fpsCounter = &Owner().GetOrAddComponent<FPSCounter>();
    _textMesh = GetComponentInChildren<Text>();
    if (!_MeshRenderer) _MeshRenderer = GetComponentInChildren<Canvas>();
    if (_SpriteRenderer) _SpriteRenderer->SortingOrder = _SortingOrder;
    if (_MeshRenderer) {
        _MeshRenderer->SetSortingLayer(_SortingLayerName);
        _MeshRenderer->SetSortingOrder(_SortingOrder + 1);
    }
}

void FPSDisplay::OnFrameUpdate() {
    if (_underPointer) {
        RandomGenerator& random = Engine::Random::Cosmetic();
        Owner().SetPosition({random.Range(-5.55f, 4.45f), random.Range(-2.36f, 3.12f), 0});
    }
    if (Time::GameTime() <= _lastUpdate) return;
    // Holds the earliest time for the next write, half a second of game time ahead.
    _lastUpdate = Time::GameTime() + 0.5;
    _textMesh->SetText(fmt::format("fps: {}", _fpsCounter->AverageFPS()));
}

}  // namespace Korrin::inline External::inline FPS_Stats
