#pragma once

#include "Engine/UI/Selectable.h"
#include "Entities/Prelude.h"

namespace Entities {

/// A button that acts only after it has been held for a while.
class HoldButton : public Selectable {
    REFLECTED(HoldButton);

public:
    /// The time held, as a share of the time required.
    float PointerDownTimerNormalized() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Signal<> OnLongClick;

protected:
    virtual void PointerDownTimerChanged() {}
    void OnDisable() override;

private:
    void OnFrameUpdate() override;
    void Release();

    float _RequiredHoldTime = 1;  ///< Seconds of real time.
    std::optional<float> _heldFor;
};

}  // namespace Entities
