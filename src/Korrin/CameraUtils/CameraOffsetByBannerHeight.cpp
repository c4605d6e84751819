#include "Korrin/CameraUtils/CameraOffsetByBannerHeight.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/SceneObject.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Views/Banners.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(CameraOffsetByBannerHeight, Component) {
    FIELD(_ExpectedBannerHeight).Min(1);
    FIELD(_OffsetAtExpectedBannerHeight);
    FIELD(_ApplyAfter);
    FIELD(_PreserveComposition);
    FIELD(_LookAt);
    FIELD(_EditorPreview);
}

void CameraOffsetByBannerHeight::OnWake() {
    _adsManager = AGame::TryGetService<IAds>();
}

Vector3 CameraOffsetByBannerHeight::CurrentOffset() const {
    const Weak<IAds>& ads = _adsManager;
    // A banner that is wanted but has not loaded hides nothing; remove-ads makes none ready.
    if (!ads || !ads->IsBannerSetToVisible() || !ads->IsBannerReady(BannerPosition::Bottom, BannerSize::Normal))
        return {};
    return _OffsetAtExpectedBannerHeight * (BannerUtil::GetBannerHeight(BannerSize::Normal) / _ExpectedBannerHeight);
}

void CameraOffsetByBannerHeight::Restore() {
    SceneObject& camera = Owner();
    if (_applied != Vector3()) camera.SetPosition(camera.Position() - _applied);
    if (_unturned) camera.SetRotation(*_unturned);
    _applied = {};
    _unturned.reset();
}

void CameraOffsetByBannerHeight::OnLateUpdate() {
    Restore();
    const Vector3 offset = CurrentOffset();
    if (offset == Vector3()) return;
    SceneObject& camera = Owner();
    const Quaternion rotation = camera.Rotation();
    const Vector3 before = camera.Position();
    _applied = rotation * offset;
    camera.SetPosition(before + _applied);
    // Otherwise the point looked at moves with the camera, and the view moves without turning. Before the aim has
    // run there is no composition to keep.
    if (!_PreserveComposition || _ApplyAfter == CameraStage::Body || !_LookAt) return;
    const Vector3 target = _LookAt->Position();
    const Vector3 up = rotation * Vector3(0, 1, 0);
    // How far the view is turned away from the target, kept from the new place.
    const Quaternion away = Inverse(LookRotation(target - before, up)) * rotation;
    _unturned = rotation;
    camera.SetRotation(LookRotation(target - camera.Position(), up) * away);
}

void CameraOffsetByBannerHeight::OnDisable() {
    Restore();
}

}  // namespace Korrin
