/*
 * Fills the face of a toast from a notification. Each Apply switches on the lines it uses and off
 * the others, then hands over texts or terms, the colour if it has a title, and the icon. The view
 * is reused from toast to toast, so an Apply has to set everything it shows and cannot count on a
 * fresh state. A line's variables wait in _pending until its next term takes them, so they have to
 * be given before that term.
 */
#include "Korrin/CustomUI/InGameNotifications/InGameNotifications.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Korrin/Localization/LocalizedStringExtensions.h"

namespace Korrin {

REFLECT(InGameNotificationView, Component) {
    FIELD(Icon).Required();
    FIELD(IconBkg);
    FIELD(IconTransform);
    FIELD(TitleText).Required();
    FIELD(DescriptionText).Required();
    FIELD(InfoText).Required();
    FIELD(TitleLocalize);
    FIELD(DescriptionLocalize);
    FIELD(InfoLocalize);
}

void InGameNotificationView::OnWake() {
    Icon->SetAlpha(0);
    if (IconBkg) IconBkg->SetAlpha(0);
}

void InGameNotificationView::EnableTitle() {
    TitleText->Owner().SetActive(true);
}
void InGameNotificationView::DisableTitle() {
    TitleText->Owner().SetActive(false);
}
void InGameNotificationView::EnableDescription() {
    DescriptionText->Owner().SetActive(true);
}
void InGameNotificationView::DisableDescription() {
    DescriptionText->Owner().SetActive(false);
}
void InGameNotificationView::EnableInfo() {
    InfoText->Owner().SetActive(true);
}
void InGameNotificationView::DisableInfo() {
    InfoText->Owner().SetActive(false);
}

void InGameNotificationView::SetTitleText(std::string text) {
    SetText(*TitleText, TitleLocalize, std::move(text));
}
void InGameNotificationView::SetDescriptionText(std::string text) {
    SetText(*DescriptionText, DescriptionLocalize, std::move(text));
}
void InGameNotificationView::SetInfoText(std::string text) {
    SetText(*InfoText, InfoLocalize, std::move(text));
}

void InGameNotificationView::SetTitleTerm(std::string_view term) {
    SetTerm(TitleLocalize, term, _pending.Title);
}
void InGameNotificationView::SetDescriptionTerm(std::string_view term) {
    SetTerm(DescriptionLocalize, term, _pending.Description);
}
void InGameNotificationView::SetInfoTerm(std::string_view term) {
    SetTerm(InfoLocalize, term, _pending.Info);
}

void InGameNotificationView::SetTitleUniversalParams(const NotificationParams& params) {
    // Appended, not replaced, so several calls add up until SetTitleTerm takes them all. A plain
    // text leaves them waiting.
    _pending.Title.insert(_pending.Title.end(), params.begin(), params.end());
}
void InGameNotificationView::SetDescriptionUniversalParams(const NotificationParams& params) {
    _pending.Description.insert(_pending.Description.end(), params.begin(), params.end());
}
void InGameNotificationView::SetInfoUniversalParams(const NotificationParams& params) {
    _pending.Info.insert(_pending.Info.end(), params.begin(), params.end());
}

// A plain text takes the place of the line's string. A localize label of its own is switched off, so that the
// language it follows does not write over the text.
void InGameNotificationView::SetText(Text& label, const Weak<Text>& localize, std::string text) {
    label.SetText(std::move(text));
    // A label that is its own localize component stays enabled, since disabling it would take the
    // text away too.
    if (localize && localize.Get() != &label) localize->SetEnabled(false);
}

// A label given a string follows the language, and its variables, from then on. A line without a localize label
// takes no terms.
void InGameNotificationView::SetTerm(const Weak<Text>& localize, std::string_view term, NotificationParams& params) {
    // Emptied even when the line has no localize label; otherwise the variables would pile up from
    // toast to toast.
    NotificationParams pending = std::exchange(params, {});
    if (!localize) return;
    LocalizedString string(term);
    // A variable with a source is set by that source, one without by its plain value.
    for (const auto& [name, value, source] : pending) source ? string.Set(name, source) : string.Set(name, value);
    // Undoes the switching off by SetText when an earlier toast showed a plain text on this line.
    localize->SetEnabled(true);
    LocalizeStringEventExtensions::SetTerm(*localize, string);
}

void InGameNotificationView::SetTitleColor(Color color) {
    TitleText->SetColor(color);
}

void InGameNotificationView::SetIcon(const Ref<Sprite>& icon) {
    // Works on the enabled flag and leaves the alpha that OnWake set to the animation.
    Icon->SetEnabled(static_cast<bool>(icon));
    Icon->SetSprite(icon);
    if (IconTransform) IconTransform->SetActive(static_cast<bool>(icon));
}

void InGameInfoNotification::Apply(InGameNotificationView& view) const {
    // An earlier toast may have left the title and description on, so they are switched off
    // explicitly.
    view.DisableTitle();
    view.DisableDescription();
    view.EnableInfo();
    view.SetInfoText(InfoText);
    view.SetIcon(Icon);
}

void InGameNotification::Apply(InGameNotificationView& view) const {
    view.DisableInfo();
    view.EnableTitle();
    view.EnableDescription();
    view.SetTitleText(TitleText);
    view.SetDescriptionText(DescriptionText);
    // Set for each titled toast, as the label would otherwise keep the colour of the one before.
    view.SetTitleColor(TitleColor);
    view.SetIcon(Icon);
}

void UniversalInGameInfoNotification::Apply(InGameNotificationView& view) const {
    view.DisableTitle();
    view.DisableDescription();
    view.EnableInfo();
    // With one variable, _pending.Info holds one entry after this call and none after SetInfoTerm.
    // The other way round, the term would show without it, and the variable would go to the line's
    // next term.
    view.SetInfoUniversalParams(Translation.Variables());
    view.SetInfoTerm(Translation.Term());
    view.SetIcon(Icon);
}

void LocalizedInGameInfoNotification::Apply(InGameNotificationView& view) const {
    view.DisableTitle();
    view.DisableDescription();
    view.EnableInfo();
    view.SetInfoUniversalParams(Params);
    view.SetInfoTerm(InfoTerm);
    view.SetIcon(Icon);
}

// Both lines get the variables, so that a title or a description that names one shows its value.
void LocalizedInGameNotification::Apply(InGameNotificationView& view) const {
    view.DisableInfo();
    view.EnableTitle();
    view.EnableDescription();
    // Each line has its own pending list, and SetTerm empties just the one it is given, so the
    // variables are handed over twice.
    view.SetTitleUniversalParams(LocalizeParams);
    view.SetTitleTerm(TitleTerm);
    view.SetDescriptionUniversalParams(LocalizeParams);
    view.SetDescriptionTerm(DescriptionTerm);
    view.SetTitleColor(TitleColor);
    view.SetIcon(Icon);
}

void UniversalInGameNotification::Apply(InGameNotificationView& view) const {
    view.DisableInfo();
    view.EnableTitle();
    view.EnableDescription();
    view.SetTitleUniversalParams(Translation.Variables());
    view.SetTitleTerm(Translation.Term());
    // The description gets no variables here; those of Translation go to the title alone.
    view.SetDescriptionTerm(DescriptionTerm);
    view.SetTitleColor(TitleColor);
    view.SetIcon(Icon);
}

void UniversalDescInGameNotification::Apply(InGameNotificationView& view) const {
    view.DisableInfo();
    view.EnableTitle();
    view.EnableDescription();
    view.SetTitleTerm(TitleTerm);
    // Here the variables belong to the description, and the title term goes without.
    view.SetDescriptionUniversalParams(DescriptionTranslation.Variables());
    view.SetDescriptionTerm(DescriptionTranslation.Term());
    view.SetTitleColor(TitleColor);
    view.SetIcon(Icon);
}

}  // namespace Korrin
