#pragma once

#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"

namespace Korrin {

/// Opens a link when the button on its object is clicked.
class ExternalLinkButton final : public Component {
    REFLECTED(ExternalLinkButton);

public:
    Ref<AExternalLink> ExternalLinkDefinition;

private:
    void OnWake() override;
    void Open() { ExternalLinkDefinition->Open(); }
};

/// Opens the platform's own address, if it has one, when the button on its object is clicked.
class OpenWebsiteButton final : public Component {
    REFLECTED(OpenWebsiteButton);

public:
    const std::string& GetURL() const;

private:
    void OnWake() override;
    void Open();

    std::string _AndroidURL;
    std::string _IosURL;
    std::string _StandaloneURL;
};

}  // namespace Korrin
