/*
 * Fills a two-button question window from its context and closes it with a boxed yes or no.
 * PrepareToOpenWindow accepts a setup, which ApplySetup spreads over the icon, the texts and both
 * buttons, or a boxed string, which replaces only the description. IsYesOnLeft alone decides which
 * side means yes; it is asked both when the buttons are dressed and when one is pressed, so look
 * and answer agree. The back key goes through the same handlers as the buttons.
 */
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace Util {

REFLECT(ConfirmationWindowSetup, Asset) {
    type.With(AssetMenu("Korrin/Window/Confirmation Window Setup", "ConfirmationWindowSetup"));
    FIELD(_TitleTerm).Alias("TitleTerm");
    FIELD(_IconSprite).Alias("IconSprite");
    FIELD(_MainTextTerm).Alias("MainTextTerm");
    FIELD(_YesButtonPosition).Alias("YesButtonPosition");
    FIELD(_YesEnabled).Alias("YesEnabled");
    FIELD(_YesTerm).Alias("YesTerm");
    FIELD(_YesButtonColor).Alias("YesButtonColor");
    FIELD(_YesButtonBkgSprite).Alias("YesButtonBkgSprite");
    FIELD(_NoEnabled).Alias("NoEnabled");
    FIELD(_NoTerm).Alias("NoTerm");
    FIELD(_NoButtonColor).Alias("NoButtonColor");
    FIELD(_NoButtonBkgSprite).Alias("NoButtonBkgSprite");
    FIELD(_BackPressCall).Alias("BackPressCall");
}

REFLECT(ConfirmationWindowController, BaseWindowController) {
    FIELD(_TitleLocalize);
    FIELD(_DescriptionLocalize);
    FIELD(_LeftButtonLocalize);
    FIELD(_RightButtonLocalize);
    FIELD(_TitleText);
    FIELD(_DescriptionText);
    FIELD(_LeftButtonText);
    FIELD(_RightButtonText);
    FIELD(_IconImage);
    FIELD(_LeftButtonIconImage);
    FIELD(_LeftButtonBkgImage);
    FIELD(_RightButtonIconImage);
    FIELD(_RightButtonBkgImage);
    // The two buttons are used without a null check when a setup is applied and when the window is
    // shown or hidden, so they must be assigned. The images are checked before use and may be left
    // out.
    FIELD(_LeftButton).Required();
    FIELD(_RightButton).Required();
}

using Position = ConfirmationWindowSetup::Position;

Color ConfirmationWindowSetup::Rgba(std::string_view digits) {
    // The digits come without the number sign, which is put in front here: 98E800FF is parsed as
    // #98E800FF. There is no fallback colour for digits that do not parse.
    return Color::Parse(fmt::format("#{}", digits)).value();
}

void ConfirmationWindowController::PrepareToOpenWindow(const Ref<Object>& context) {
    if (!context) return;
    // Null for a context of another type. That also drops the setup of an earlier opening, so with
    // a plain text IsYesOnLeft returns false and the left button answers no.
    _currentSetup = Cast<ConfirmationWindowSetup>(context);
    if (_currentSetup) return ApplySetup(*_currentSetup);
    const std::string* question = Unbox<std::string>(context);
    if (question && _DescriptionText) _DescriptionText->SetText(*question);
}

void ConfirmationWindowController::ApplySetup(const ConfirmationWindowSetup& setup) {
    if (_IconImage) {
        _IconImage->SetSprite(setup.IconSprite());
        _IconImage->SetEnabled(static_cast<bool>(setup.IconSprite()));
        _IconImage->Owner().SetActive(static_cast<bool>(setup.IconSprite()));  // It leaves no gap in the layout.
    }
    setup.TitleTerm().ApplyTo(_TitleLocalize.Get(), _TitleText.Get());
    setup.MainTextTerm().ApplyTo(_DescriptionLocalize.Get(), _DescriptionText.Get());
    // Each side is told which answer it carries. With YesButtonPosition at Right, IsYesOnLeft is
    // false: the left button gets the no term and colour, the right button those of yes.
    ApplyAnswer(IsYesOnLeft(), *_LeftButton, _LeftButtonLocalize.Get(), _LeftButtonText.Get(),
                _LeftButtonBkgImage.Get(), _LeftButtonIconImage.Get());
    ApplyAnswer(!IsYesOnLeft(), *_RightButton, _RightButtonLocalize.Get(), _RightButtonText.Get(),
                _RightButtonBkgImage.Get(), _RightButtonIconImage.Get());
}

void ConfirmationWindowController::ApplyAnswer(bool yes, Button& button, Text* localize, Text* label, Image* background,
                                               Image* icon) const {
    // Reads the member, so _currentSetup must be set before this is called, as PrepareToOpenWindow
    // does.
    const ConfirmationWindowSetup& setup = *_currentSetup;
    const Ref<Sprite>& sprite = yes ? setup.YesButtonBkgSprite() : setup.NoButtonBkgSprite();
    button.Owner().SetActive(yes ? setup.YesEnabled() : setup.NoEnabled());
    (yes ? setup.YesTerm() : setup.NoTerm()).ApplyTo(localize, label);
    if (background) background->SetColor(yes ? setup.YesButtonColor() : setup.NoButtonColor());
    if (icon && sprite) icon->SetSprite(sprite);
}

bool ConfirmationWindowController::IsYesOnLeft() const {
    return _currentSetup && _currentSetup->YesButtonPosition() == Position::Left;
}

void ConfirmationWindowController::HandleBackKeyPress() {
    // Without a setup the condition is false and the left button is taken. With the default setup,
    // back is Left and yes is Right, so OnLeftClicked closes the window with false, just as a
    // press on no would.
    _currentSetup && _currentSetup->BackPressCall() == Position::Right ? OnRightClicked() : OnLeftClicked();
}

void ConfirmationWindowController::ShowWindow() {
    BaseWindowController::ShowWindow();
    // Both listeners are taken off again in HideWindow, so the two methods must name the same
    // handlers.
    _LeftButton->ClickedSignal.AddListener(this, &ConfirmationWindowController::OnLeftClicked);
    _RightButton->ClickedSignal.AddListener(this, &ConfirmationWindowController::OnRightClicked);
}

void ConfirmationWindowController::HideWindow() {
    BaseWindowController::HideWindow();
    _LeftButton->ClickedSignal.RemoveListener(this, &ConfirmationWindowController::OnLeftClicked);
    _RightButton->ClickedSignal.RemoveListener(this, &ConfirmationWindowController::OnRightClicked);
}

}  // namespace Util
}  // namespace Window
}  // namespace View
}  // namespace Korrin
