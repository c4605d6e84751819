/*
 * Ties variables and the target frame rate to what the player sees and clicks. The variable views
 * listen while they are enabled and redraw from the current value at each change, so they keep no
 * copy of it. The frame rate display listens to its button from OnShow to OnHide, and asks
 * FrameRateSetter for the state each time.
 */
#include "Korrin/CustomUI/VariableViews.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"
#include "Korrin/Utils/Helpers/StringHelper.h"

namespace Korrin {

inline namespace DataStructures {
inline namespace Variables {

REFLECT(SetBoolVariableValueOnClick, ASetVariableValueOnClick<bool>) {}

REFLECT(SetIntVariableValueOnClick, ASetVariableValueOnClick<int>) {}

REFLECT(BoolVariableToggleButton, Component) {
    FIELD(_BoolVariable).Required();
    FIELD(_Button).Required();
    FIELD(_Toggle).Required();
}

REFLECT(VariableDisplay, AViewBehaviour) {
    FIELD(_TextField).Required();
    FIELD(_UseTextAdditions);
    FIELD(_Prefix);
    FIELD(_Suffix);
    FIELD(_PropertyToDisplay).Required();
    FIELD(_FormatString);
}

}  // namespace Variables
}  // namespace DataStructures

inline namespace Utils {
inline namespace FrameRateSetting {

REFLECT(FrameRateAnimatedToggleDisplay, AViewBehaviour) {
    FIELD(Animator).Alias("_Animator").Required();
    FIELD(ToggleAnimation1ID);
    FIELD(ToggleAnimation2ID);
    FIELD(ToggleAnimation1EndID);
    FIELD(ToggleAnimation2EndID);
    FIELD(Button).Alias("_Button").Required();
}

}  // namespace FrameRateSetting
}  // namespace Utils

namespace {

constexpr int SMOOTH_FPS = 60;
constexpr int THRIFTY_FPS = 30;

// Any target other than exactly 60 counts as not smooth, so a switch from 120 goes to 60.
bool IsSmooth() {
    return FrameRateSetter::GetTargetFps() == SMOOTH_FPS;
}

}  // namespace

inline namespace DataStructures {
inline namespace Variables {

void BoolVariableToggleButton::OnEnable() {
    Refresh();
    _BoolVariable->OnChangedEvent.AddUnique({this, &BoolVariableToggleButton::Refresh});
    _Button->ClickedSignal.AddListener(this, &BoolVariableToggleButton::Flip);
    // Once more now that it listens, so that a change made by the first setting is not missed.
    Refresh();
}

void BoolVariableToggleButton::OnDisable() {
    // The button is held weakly and may be gone before this component is disabled.
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &BoolVariableToggleButton::Flip);
    _BoolVariable->OnChangedEvent.Remove({this, &BoolVariableToggleButton::Refresh});
}

void BoolVariableToggleButton::Refresh() {
    // Flip only sets the variable; the toggle follows through the change event that leads here,
    // and so also shows changes made elsewhere.
    _Toggle->SetState(_BoolVariable->GetValue());
}

void VariableDisplay::Reset() {
    _TextField = GetComponent<Text>();
}

void VariableDisplay::OnEnable() {
    AViewBehaviour::OnEnable();
    _PropertyToDisplay->OnChangedEvent.AddUnique({this, &VariableDisplay::Refresh});
    // The event tells only of later changes, so the present value is drawn here.
    Refresh();
}

void VariableDisplay::OnDisable() {
    AViewBehaviour::OnDisable();
    _PropertyToDisplay->OnChangedEvent.Remove({this, &VariableDisplay::Refresh});
}

void VariableDisplay::Refresh() {
    // The text is made before the shared builder is taken, so that formatting can use the builder
    // too without spoiling the result. A prefix "x", a value "5" and a suffix "%" give "x5%".
    const std::string text = _PropertyToDisplay->ToText(_FormatString);
    if (!_UseTextAdditions) return _TextField->SetText(text);
    std::string& builder = StringHelper::StringBuilder();
    builder.clear();
    if (!_Prefix.empty()) builder += _Prefix;
    builder += text;
    if (!_Suffix.empty()) builder += _Suffix;
    _TextField->SetText(builder);
    builder.clear();
}

}  // namespace Variables
}  // namespace DataStructures

inline namespace Utils {
inline namespace FrameRateSetting {

void FrameRateAnimatedToggleDisplay::OnShow() {
    Button->ClickedSignal.AddListener(this, &FrameRateAnimatedToggleDisplay::Switch);
    Animator->Play(IsSmooth() ? ToggleAnimation1EndID : ToggleAnimation2EndID);
}

void FrameRateAnimatedToggleDisplay::OnHide() {
    if (Button) Button->ClickedSignal.RemoveListener(this, &FrameRateAnimatedToggleDisplay::Switch);
}

void FrameRateAnimatedToggleDisplay::Switch() {
    // The order matters: IsSmooth below reads the target just set. From 60 this sets 30, and the
    // second animation plays; the other way round it would be the first.
    FrameRateSetter::SetTargetFps(IsSmooth() ? THRIFTY_FPS : SMOOTH_FPS);
    Animator->Play(IsSmooth() ? ToggleAnimation1ID : ToggleAnimation2ID);
}

}  // namespace FrameRateSetting
}  // namespace Utils
}  // namespace Korrin
