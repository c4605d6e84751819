#include "Korrin/CustomUI/InGameNotifications/InGameNotifications.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"

namespace Korrin {

REFLECT(InGameNotificationView, Component) {
    FIELD(_Icon).Required();
    FIELD(_IconTransform);
    FIELD(_TitleText).Required();
    FIELD(_DescriptionText).Required();
    FIELD(_InfoText).Required();
}

namespace {

/// Null hides the label.
void Show(Text& label, const InGameNotificationView::Line* line) {
    label.Owner().SetActive(line != nullptr);
    if (const auto* text = std::get_if<std::string>(line)) label.SetText(*text);
    if (const auto* string = std::get_if<LocalizedString>(line)) label.SetString(*string);
}

LocalizedString Localized(const std::string& term, const NotificationParams& params) {
    LocalizedString string(term);
    for (const auto& [name, value, source] : params) source ? string.Set(name, source) : string.Set(name, value);
    return string;
}

}  // namespace

LocalizedInGameInfoNotification::LocalizedInGameInfoNotification(const std::string& infoTerm, Ref<Sprite> icon,
                                                                 const NotificationParams& params)
    : InGameInfoNotification(Localized(infoTerm, params), std::move(icon)) {}

LocalizedInGameNotification::LocalizedInGameNotification(const std::string& titleTerm,
                                                         const std::string& descriptionTerm, Color titleColor,
                                                         Ref<Sprite> icon, std::string soundName,
                                                         const NotificationParams& localizeParams)
    : InGameNotification(Localized(titleTerm, localizeParams), Localized(descriptionTerm, localizeParams), titleColor,
                         std::move(icon)),
      SoundName(std::move(soundName)) {}

void InGameNotificationView::ShowInfo(const Line& info, const Ref<Sprite>& icon) {
    Show(*_TitleText, nullptr);
    Show(*_DescriptionText, nullptr);
    Show(*_InfoText, &info);
    ShowIcon(icon);
}

void InGameNotificationView::ShowTitled(const Line& title, const Line& description, Color titleColor,
                                        const Ref<Sprite>& icon) {
    Show(*_InfoText, nullptr);
    Show(*_TitleText, &title);
    Show(*_DescriptionText, &description);
    _TitleText->SetColor(titleColor);
    ShowIcon(icon);
}

void InGameNotificationView::ShowIcon(const Ref<Sprite>& icon) {
    _Icon->SetEnabled(static_cast<bool>(icon));
    _Icon->SetSprite(icon);
    if (_IconTransform) _IconTransform->SetActive(static_cast<bool>(icon));
}

}  // namespace Korrin
