#pragma once

#include <string>
#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Korrin {

/// The named values of a notification's texts.
using NotificationParams = std::vector<LocalizedString::Variable>;

/// The face of a toast: an icon, and either one line or a title over a description. Each line is a label that shows
/// a plain text, or a term that follows the language.
class InGameNotificationView final : public Component {
    REFLECTED(InGameNotificationView);

public:
    void EnableTitle();
    void DisableTitle();
    void EnableDescription();
    void DisableDescription();
    void EnableInfo();
    void DisableInfo();

    void SetTitleText(std::string text);
    void SetDescriptionText(std::string text);
    void SetInfoText(std::string text);
    /// The line follows the language, with the variables given to it since its last term.
    void SetTitleTerm(std::string_view term);
    void SetDescriptionTerm(std::string_view term);
    void SetInfoTerm(std::string_view term);
    /// For the line's next term.
    void SetTitleUniversalParams(const NotificationParams& params);
    void SetDescriptionUniversalParams(const NotificationParams& params);
    void SetInfoUniversalParams(const NotificationParams& params);

    void SetTitleColor(Color color);
    /// Shows the icon exactly when there is one.
    void SetIcon(const Ref<Sprite>& icon);

protected:
    /// The icon and its background start unseen: the toast's animation brings them in.
    void OnWake() override;

private:
    /// What each line's next term gets.
    struct Pending {
        NotificationParams Title, Description, Info;
    };
    static void SetText(Text& label, const Weak<Text>& localize, std::string text);
    static void SetTerm(const Weak<Text>& localize, std::string_view term, NotificationParams& params);

    Weak<Image> Icon;
    Weak<Image> IconBkg;
    Weak<SceneObject> IconTransform;  ///< Makes way when there is no icon.
    Weak<Text> TitleText;
    Weak<Text> DescriptionText;
    Weak<Text> InfoText;
    // Each line's localize component, which takes its terms: a label holds its own localized string, so this is the
    // label that shows them, usually the line's own. A line without one shows only plain texts.
    Weak<Text> TitleLocalize;
    Weak<Text> DescriptionLocalize;
    Weak<Text> InfoLocalize;
    Pending _pending;
};

/// Anything that the notification service may be asked to show.
class IInGameNotification : public virtual Object {};

/// A notification that can fill a toast.
class AInGameNotification : public IInGameNotification {
public:
    virtual void Apply(InGameNotificationView& view) const = 0;
};

/// One line with a plain text.
class InGameInfoNotification final : public AInGameNotification {
public:
    explicit InGameInfoNotification(std::string infoText, Ref<Sprite> icon = nullptr)
        : InfoText(std::move(infoText)), Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override;

    std::string InfoText;
    Ref<Sprite> Icon;
};

/// A title over a description, with plain texts.
class InGameNotification final : public AInGameNotification {
public:
    InGameNotification(std::string titleText, std::string descriptionText, Color titleColor, Ref<Sprite> icon = nullptr)
        : TitleText(std::move(titleText)),
          DescriptionText(std::move(descriptionText)),
          TitleColor(titleColor),
          Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override;

    std::string TitleText;
    std::string DescriptionText;
    Color TitleColor;
    Ref<Sprite> Icon;
};

/// One line with a string of the tables, which brings its own variables.
class UniversalInGameInfoNotification final : public AInGameNotification {
public:
    explicit UniversalInGameInfoNotification(LocalizedString translation, Ref<Sprite> icon = nullptr)
        : Translation(std::move(translation)), Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override;

    LocalizedString Translation;
    Ref<Sprite> Icon;
};

/// One line with a term, which gets the variables.
class LocalizedInGameInfoNotification final : public AInGameNotification {
public:
    explicit LocalizedInGameInfoNotification(std::string infoTerm, Ref<Sprite> icon = nullptr,
                                             NotificationParams params = {})
        : InfoTerm(std::move(infoTerm)), Icon(std::move(icon)), Params(std::move(params)) {}
    void Apply(InGameNotificationView& view) const override;

    std::string InfoTerm;
    Ref<Sprite> Icon;
    NotificationParams Params;
};

/// A title over a description, with terms, which both get the variables.
class LocalizedInGameNotification final : public AInGameNotification {
public:
    LocalizedInGameNotification(std::string titleTerm, std::string descriptionTerm, Color titleColor,
                                Ref<Sprite> icon = nullptr, std::string soundName = {},
                                NotificationParams localizeParams = {})
        : TitleTerm(std::move(titleTerm)),
          DescriptionTerm(std::move(descriptionTerm)),
          TitleColor(titleColor),
          Icon(std::move(icon)),
          SoundName(std::move(soundName)),
          LocalizeParams(std::move(localizeParams)) {}
    void Apply(InGameNotificationView& view) const override;

    std::string TitleTerm;
    std::string DescriptionTerm;
    Color TitleColor;
    Ref<Sprite> Icon;
    std::string SoundName;  ///< Carried along; every toast plays the service's own sound.
    NotificationParams LocalizeParams;
};

/// A title from a string of the tables, over a description with a term.
class UniversalInGameNotification final : public AInGameNotification {
public:
    UniversalInGameNotification(LocalizedString translation, std::string descriptionTerm, Color titleColor,
                                Ref<Sprite> icon = nullptr)
        : Translation(std::move(translation)),
          DescriptionTerm(std::move(descriptionTerm)),
          TitleColor(titleColor),
          Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override;

    LocalizedString Translation;
    std::string DescriptionTerm;
    Color TitleColor;
    Ref<Sprite> Icon;
};

/// A title with a term, over a description from a string of the tables.
class UniversalDescInGameNotification final : public AInGameNotification {
public:
    UniversalDescInGameNotification(std::string titleTerm, LocalizedString descriptionTranslation, Color titleColor,
                                    Ref<Sprite> icon = nullptr)
        : TitleTerm(std::move(titleTerm)),
          DescriptionTranslation(std::move(descriptionTranslation)),
          TitleColor(titleColor),
          Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override;

    std::string TitleTerm;
    LocalizedString DescriptionTranslation;
    Color TitleColor;
    Ref<Sprite> Icon;
};

/// Raises a toast with plain texts; without a title it has one line.
struct CustomNotificationEvent {
    CustomNotificationEvent(std::string titleText, std::string descriptionText, Ref<Sprite> icon, Color titleColor)
        : TitleText(std::move(titleText)),
          InfoText(std::move(descriptionText)),
          Icon(std::move(icon)),
          TitleColor(titleColor) {}
    /// One line, without a title.
    explicit CustomNotificationEvent(std::string infoText, Ref<Sprite> icon = nullptr)
        : InfoText(std::move(infoText)), Icon(std::move(icon)) {}

    std::string TitleText;
    std::string InfoText;
    Ref<Sprite> Icon;
    Color TitleColor = Color::WHITE;
};

/// Raises a toast with one localized line.
struct CustomUniversalNotificationEvent {
    LocalizedString Translation;
    Ref<Sprite> Icon;
};

/// Raises a toast from terms, which both get the parameters; without a title it has one line.
struct CustomLocalizedNotificationEvent {
    CustomLocalizedNotificationEvent(std::string titleTerm, std::string descriptionTerm, Ref<Sprite> icon,
                                     Color titleColor, NotificationParams localizeParams = {})
        : TitleTerm(std::move(titleTerm)),
          InfoTerm(std::move(descriptionTerm)),
          Icon(std::move(icon)),
          TitleColor(titleColor),
          LocalizeParams(std::move(localizeParams)) {}
    /// One line, without a title.
    explicit CustomLocalizedNotificationEvent(std::string infoTerm, Ref<Sprite> icon = nullptr,
                                              NotificationParams localizeParams = {})
        : InfoTerm(std::move(infoTerm)), Icon(std::move(icon)), LocalizeParams(std::move(localizeParams)) {}

    std::string TitleTerm;
    std::string InfoTerm;
    Ref<Sprite> Icon;
    Color TitleColor = Color::WHITE;
    NotificationParams LocalizeParams;
};

}  // namespace Korrin
