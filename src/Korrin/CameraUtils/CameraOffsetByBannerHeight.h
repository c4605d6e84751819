#pragma once

#include <optional>

#include "Engine/Scene/Component.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Adverts {
class IAds;
}  // namespace Korrin::inline Adverts

namespace Korrin {

/// The step of placing a camera after which an offset is applied. From Aim on the camera has aimed, and the offset may
/// keep the target where it was on the screen.
enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

/// Moves the camera on its object while a banner is on the screen, by an offset that grows with the banner's height,
/// so that what the banner would hide comes into view. The offset is in the camera's own axes; the view moves without
/// turning unless it preserves its composition.
class CameraOffsetByBannerHeight final : public Component {
    REFLECTED(CameraOffsetByBannerHeight);

public:
    /// The offset at the banner's height now; zero while no banner is shown, or outside play.
    Vector3 CurrentOffset() const;

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    /// Takes back what the last frame applied.
    void Restore();

    float _ExpectedBannerHeight = 54.000004f;  ///< Screen pixels at which the offset applies unscaled.
    Vector3 _OffsetAtExpectedBannerHeight;
    CameraStage _ApplyAfter = CameraStage::Aim;
    /// After Aim or later, with a target: turn so that the target keeps its place on the screen.
    bool _PreserveComposition = false;
    Weak<SceneObject> _LookAt;    ///< What the camera looks at; without it the camera only moves.
    bool _EditorPreview = false;  ///< For the authoring tools' preview; the running game ignores it.

    Weak<IAds> _adsManager;               ///< Taken when it wakes in play.
    Vector3 _applied;                     ///< In world axes.
    std::optional<Quaternion> _unturned;  ///< The rotation before the last frame turned it.
};

}  // namespace Korrin
