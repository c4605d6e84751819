#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Device/RuntimePlatform.h"
#include "Engine/Device/WebPage.h"
#include "Korrin/Data/ADefinitionsProvider.h"

namespace Korrin {

/// An authored way out of the game: a web page, a store, another application.
class AExternalLink : public AUniqueDefinition {
    REFLECTED(AExternalLink);

public:
    /// Whether the system took the address. A link that leads nowhere opens nothing.
    virtual bool Open() { return false; }
    /// Where the link leads, for a player to go there by hand when nothing opened it.
    virtual std::string Address() const = 0;
};

/// Opens an application, and a web page if that application did not take over.
class AAppExternalLink : public AExternalLink {
    REFLECTED(AAppExternalLink);

public:
    bool Open() override;
    std::string Address() const override { return WebAddress(); }
    virtual std::string AppLink() const = 0;
    virtual std::string WebAddress() const = 0;
};

/// What a link opens on some platforms.
struct PlatformLink {
    REFLECTED_STRUCT(PlatformLink);

    bool ContainsPlatform(RuntimePlatform platform) const;
    /// Succeeds only if the game was away for more than a second.
    bool TryOpenAppLink() const;
    bool TryOpenLink() const;
    bool TryOpen() const { return TryOpenAppLink() || TryOpenLink(); }

    bool _TryLink = false;
    std::string _Link;
    bool _TryAppLink = false;
    std::string _AppLink;
    std::vector<RuntimePlatform> _Platforms;
};

/// An address, with others in its place on some platforms.
class SimpleExternalLink final : public AExternalLink {
    REFLECTED(SimpleExternalLink);

public:
    bool Open() override;
    std::string Address() const override { return WebAddress(); }
    /// The first override for the platform, or null.
    const PlatformLink* TryGetPlatformLink(RuntimePlatform platform) const;
    /// The web address for this platform: its override's, or else the default.
    const std::string& WebAddress() const;

private:
    void ValidateOverrides(ContentCheck& check) const;

    std::string _DefaultLink;
    std::vector<PlatformLink> _PlatformLinkOverrides;
};

/// A page that ships with the game, in the player's language where it has been translated, such as the privacy policy
/// that a player must be able to read before the first start has any network.
class ContentPageLink final : public AExternalLink {
    REFLECTED(ContentPageLink);

public:
    bool Open() override;
    std::string Address() const override { return Page().Address(); }
    /// The selected language's page, or else the default language's.
    const WebPage& Page() const;

private:
    void ValidatePages(ContentCheck& check) const;

    OrderedMap<std::string, Ref<WebPage>> _Pages;  ///< By language code.
};

/// Every link of the content.
class ExternalLinkDefinitionsProvider final
    : public ADefinitionsProvider<AExternalLink, ExternalLinkDefinitionsProvider> {
    REFLECTED(ExternalLinkDefinitionsProvider);
};

}  // namespace Korrin
