#pragma once

#include "Engine/Math/Rect.h"
#include "Korrin/Prelude.h"

namespace Engine {
class RectTransform;
}

namespace Korrin {
inline namespace View {

/// Keeps the chosen sides of its rectangle inside the safe area. Its parent must cover the canvas.
class SafeAreaController : public Component {
    REFLECTED(SafeAreaController);

public:
    RectTransform& TargetRect() const;
    void Refresh();
    virtual bool CheckSafeAreaChange() const;
    /// In screen pixels. Override it to leave room for something more.
    virtual Rect GetSafeArea() const;

protected:
    void OnWake() override { Refresh(); }

private:
    void OnFrameUpdate() override;
    Vector2 ReferenceSize() const;

    bool _Left = true;
    bool _Right = true;
    bool _Top = true;
    bool _Bottom = true;
    Rect _currentSafeArea;
    Vector2Int _currentScreenSize{0};
};

}  // namespace View
}  // namespace Korrin
