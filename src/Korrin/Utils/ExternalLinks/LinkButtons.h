#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {

/// Opens a link when the button on its object is clicked.
class ExternalLinkButton final : public Component {
    REFLECTED(ExternalLinkButton);

public:
    const Ref<AExternalLink>& ExternalLinkDefinition() const { return _ExternalLinkDefinition; }
    void SetExternalLinkDefinition(Ref<AExternalLink> link) { _ExternalLinkDefinition = std::move(link); }

private:
    void OnWake() override;
    void OnDestroy() override;
    /// Where nothing opened the link, the label says so with `NotOpenedText`, whose `{address}` is the link's.
    void Open();

    Weak<Button> _button;  ///< The one on the object, found when it wakes.

    Ref<AExternalLink> _ExternalLinkDefinition;
    LocalizedString _NotOpenedText;
    Weak<Text> _NotOpenedLabel;
};

/// Opens the platform's own address, if it has one, when the button on its object is clicked.
class OpenWebsiteButton final : public Component {
    REFLECTED(OpenWebsiteButton);

public:
    const std::string& GetURL() const;

private:
    void OnWake() override;
    void OnDestroy() override;
    void Open();

    Weak<Button> _button;  ///< The one on the object, found when it wakes.
    std::string _AndroidURL;
    std::string _IosURL;
    std::string _StandaloneURL;
};

}  // namespace Korrin
