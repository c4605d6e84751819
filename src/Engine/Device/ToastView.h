#pragma once

#include <string>

#include "Engine/Scene/Component.h"

namespace Engine {

class CanvasGroup;
class Text;

/// Draws toasts where the system has none of its own. Game code calls `Device::ShowToast`.
class ToastView final : public Component {
    REFLECTED(ToastView);

public:
    /// Replaces the toast on the screen. Does nothing when the content has no toast template.
    static void Show(const std::string& message, bool longDuration);

private:
    void OnLateUpdate() override;

    Weak<Text> _Label;
    Weak<CanvasGroup> _Group;
    float _ShortSeconds = 2;
    float _LongSeconds = 3.5f;
    float _FadeSeconds = 0.2f;

    float _remaining = 0;
};

}  // namespace Engine
