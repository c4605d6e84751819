#pragma once

#include "Engine/Scene/Layers.h"
#include "Engine/UI/PointerEvents.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
template <class TStep>
class ATutorialStepList;
class IRequirement;
}  // namespace Korrin

namespace Entities {

/// Turns a finger on the battlefield into a point in the world.
class ManualAimInputDetection final : public AViewBehaviour,
                                      public IPointerDownHandler,
                                      public IPointerUpHandler,
                                      public IDragHandler {
    REFLECTED(ManualAimInputDetection);

public:
    bool IsPointerDown() const { return _isPointerDown; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    /// Never with a point behind the front of the wall.
    Signal<Vector3> SignalAimPointUpdated;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void EvaluateUnlock();
    bool CanAim() const;
    void UpdateAimPoint(Vector2 screenPoint);

    LayerMask _LayerMask;
    Ref<IRequirement> _UnlockRequirement;    ///< Optional.
    Ref<ATutorialStepList<void>> _Tutorial;  ///< Optional; tried when the finger lifts.

    bool _isPointerDown = false;
    bool _isUnlocked = true;  ///< Without a requirement, aiming is open.
};

}  // namespace Entities
