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

/// The face of a toast: an icon, and either one line or a title over a description.
class InGameNotificationView final : public Component {
    REFLECTED(InGameNotificationView);

public:
    /// A plain text, or one that follows the language.
    using Line = std::variant<std::string, LocalizedString>;

    void ShowInfo(const Line& info, const Ref<Sprite>& icon);
    void ShowTitled(const Line& title, const Line& description, Color titleColor, const Ref<Sprite>& icon);

private:
    void ShowIcon(const Ref<Sprite>& icon);

    Weak<Image> _Icon;
    Weak<SceneObject> _IconTransform;  ///< Makes way when there is no icon.
    Weak<Text> _TitleText;
    Weak<Text> _DescriptionText;
    Weak<Text> _InfoText;
};

/// Anything that the notification service may be asked to show.
class IInGameNotification : public virtual Object {};

/// A notification that can fill a toast.
class AInGameNotification : public IInGameNotification {
public:
    virtual void Apply(InGameNotificationView& view) const = 0;
};

/// One line, plain or localized.
class InGameInfoNotification : public AInGameNotification {
public:
    explicit InGameInfoNotification(InGameNotificationView::Line info, Ref<Sprite> icon = nullptr)
        : Info(std::move(info)), Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override { view.ShowInfo(Info, Icon); }

    InGameNotificationView::Line Info;
    Ref<Sprite> Icon;
};

/// A title and a description, each plain or localized.
class InGameNotification : public AInGameNotification {
public:
    InGameNotification(InGameNotificationView::Line title, InGameNotificationView::Line description, Color titleColor,
                       Ref<Sprite> icon = nullptr)
        : Title(std::move(title)), Description(std::move(description)), TitleColor(titleColor), Icon(std::move(icon)) {}
    void Apply(InGameNotificationView& view) const override { view.ShowTitled(Title, Description, TitleColor, Icon); }

    InGameNotificationView::Line Title;
    InGameNotificationView::Line Description;
    Color TitleColor;
    Ref<Sprite> Icon;
};

/// One line with a string of the tables, which brings its own variables.
class UniversalInGameInfoNotification final : public InGameInfoNotification {
public:
    explicit UniversalInGameInfoNotification(const LocalizedString& translation, Ref<Sprite> icon = nullptr)
        : InGameInfoNotification(translation, std::move(icon)) {}
};

/// One line with a term, which gets the parameters.
class LocalizedInGameInfoNotification final : public InGameInfoNotification {
public:
    LocalizedInGameInfoNotification(const std::string& infoTerm, Ref<Sprite> icon = nullptr,
                                    const NotificationParams& params = {});
};

/// A title and a description with terms, which both get the parameters.
class LocalizedInGameNotification final : public InGameNotification {
public:
    LocalizedInGameNotification(const std::string& titleTerm, const std::string& descriptionTerm, Color titleColor,
                                Ref<Sprite> icon = nullptr, std::string soundName = {},
                                const NotificationParams& localizeParams = {});

    std::string SoundName;  ///< Carried along; every toast plays the service's own sound.
};

/// A title from a string of the tables, over a description with a term.
class UniversalInGameNotification final : public InGameNotification {
public:
    UniversalInGameNotification(const LocalizedString& translation, const std::string& descriptionTerm,
                                Color titleColor, Ref<Sprite> icon = nullptr)
        : InGameNotification(translation, LocalizedString(descriptionTerm), titleColor, std::move(icon)) {}
};

/// A title with a term, over a description from a string of the tables.
class UniversalDescInGameNotification final : public InGameNotification {
public:
    UniversalDescInGameNotification(const std::string& titleTerm, const LocalizedString& descriptionTranslation,
                                    Color titleColor, Ref<Sprite> icon = nullptr)
        : InGameNotification(LocalizedString(titleTerm), descriptionTranslation, titleColor, std::move(icon)) {}
};

/// Raises a toast with plain texts; without a title it has one line.
struct CustomNotificationEvent {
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
    std::string TitleTerm;
    std::string InfoTerm;
    Ref<Sprite> Icon;
    Color TitleColor = Color::WHITE;
    NotificationParams LocalizeParams;
};

}  // namespace Korrin
