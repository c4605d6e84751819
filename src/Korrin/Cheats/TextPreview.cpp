/*
 * Runs a popup that shows a text, copies it to the clipboard and lets its area grow sideways.
 * ShowText fills in the texts and hands the expand state to the toggle, whose virtual
 * SetExpandState applies it to the size fitter and, in the kind with a button, to the toggle's
 * look as well. Buttons are listened to just between OnEnable and OnDisable.
 */
#include "Korrin/Cheats/TextPreview.h"

#include "Engine/Input/Clipboard.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Fitters.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/VectorExtensionMethods.h"

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview::inline HorizontalExpand {

REFLECT(BaseHorizontalExpandToggle, Component) {
    FIELD(_ContentSizeFitter);
    FIELD(_ExpandEnabled);
}

REFLECT(HorizontalExpandToggle, BaseHorizontalExpandToggle) {
    FIELD(_ToggleButton);
    FIELD(_Toggle);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview::inline HorizontalExpand

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview {

REFLECT(TextPreviewPopupController, Component) {
    FIELD(_CloseButton);
    FIELD(_CopyButton);
    // Typed as the base, so an expander without a button fits too.
    FIELD(_HorizontalExpandToggle);
    FIELD(_TitleText);
    FIELD(_MainText);
}

REFLECT(TextPreviewPopupPreset, Asset) {
    FIELD(_PopoverTemplate);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview::inline HorizontalExpand {

void BaseHorizontalExpandToggle::SetExpandState(bool state) {
    // Stored before the fitter is tested, so the state is kept even without one. OnFirstFrame
    // applies the stored value again, so a state set earlier survives it.
    _ExpandEnabled = state;
    if (!_ContentSizeFitter) return;
    _ContentSizeFitter->SetFits(HORIZONTAL, state);
    RectTransform& area = _ContentSizeFitter->GetRectTransform();
    // The size delta is measured against the anchors, so an x of 0 makes the area as wide as the
    // space between them: (340, 120) becomes (0, 120). The fitter lets go of the width first, or
    // it could set it again.
    if (!state) area.SetSizeDelta(VectorExtensionMethods::WithX(area.SizeDelta(), 0));
}

// The first frame, ShowText and a press all arrive here through the virtual call, so the toggle's
// look follows the state whoever changes it.
void HorizontalExpandToggle::SetExpandState(bool state) {
    BaseHorizontalExpandToggle::SetExpandState(state);
    if (_Toggle) _Toggle->SetState(state);
}

void HorizontalExpandToggle::OnEnable() {
    if (_ToggleButton) _ToggleButton->ClickedSignal.AddListener(this, &HorizontalExpandToggle::HandleToggleChanged);
}

// Must mirror OnEnable. A listener left behind would be joined by a second one at the next enable,
// and one press would then flip the state twice, from false to true and back.
void HorizontalExpandToggle::OnDisable() {
    if (_ToggleButton) _ToggleButton->ClickedSignal.RemoveListener(this, &HorizontalExpandToggle::HandleToggleChanged);
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview::inline HorizontalExpand

namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview {

void TextPreviewPopupController::ShowText(const std::string& text, const std::string& titleText,
                                          bool allowHorizontalExpand) {
    // The title label is touched just for a title that is not empty, so a popup without the label
    // can still show plain text.
    if (!titleText.empty()) _TitleText->SetText(titleText);
    if (!text.empty()) _MainText->SetText(text);
    // Sets the state outright: true expands the area at once, and false folds one that the user
    // had expanded.
    if (_HorizontalExpandToggle) _HorizontalExpandToggle->SetExpandState(allowHorizontalExpand);
}

void TextPreviewPopupController::OnEnable() {
    if (_CloseButton) _CloseButton->ClickedSignal.AddListener(this, &TextPreviewPopupController::Close);
    if (_CopyButton) _CopyButton->ClickedSignal.AddListener(this, &TextPreviewPopupController::Copy);
}

void TextPreviewPopupController::OnDisable() {
    if (_CloseButton) _CloseButton->ClickedSignal.RemoveListener(this, &TextPreviewPopupController::Close);
    if (_CopyButton) _CopyButton->ClickedSignal.RemoveListener(this, &TextPreviewPopupController::Copy);
}

void TextPreviewPopupController::Copy() {
    // Reads the label and not a kept copy, so it copies what is shown, even a text left from an
    // earlier ShowText.
    Clipboard::SetText(_MainText->GetText());
}

}  // namespace Korrin::inline Debugging::inline Cheats::inline UI::inline TextPreview
