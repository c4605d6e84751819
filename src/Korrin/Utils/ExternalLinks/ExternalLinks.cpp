/*
 * Sends the player out of the game through Device and says where a link leads, so that the address
 * can be shown when nothing opened. For web and application links, Open works down a chain that
 * ends at the first step counted as a success: the application, then the web address, then the
 * default. Which override applies depends on the current build target, looked up anew on each
 * call. A content page instead depends on the selected language. The two validation methods look
 * at the authored data for what the lookups can't settle on their own.
 */
#include "Korrin/Utils/ExternalLinks/ExternalLinks.h"

#include "Engine/Device/Device.h"
#include "Engine/Format/Strings.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"

namespace Korrin {

REFLECT(AExternalLink, AUniqueDefinition) {}

REFLECT(AAppExternalLink, AExternalLink) {}

REFLECT_STRUCT(PlatformLink) {
    FIELD(_TryLink).Json("TryLink");
    FIELD(_Link).Json("Link");
    FIELD(_TryAppLink).Json("TryAppLink");
    FIELD(_AppLink).Json("AppLink");
    FIELD(_Platforms).Json("Platforms");
}

REFLECT(SimpleExternalLink, AExternalLink) {
    type.JsonName("SimpleExternalLink").Check(&SimpleExternalLink::ValidateOverrides);
    FIELD(_DefaultLink).Json("DefaultLink").Alias("_WebAddress");
    FIELD(_PlatformLinkOverrides).Json("PlatformOverrides").Replace();
}

REFLECT(ContentPageLink, AExternalLink) {
    type.JsonName("ContentPageLink").Check(&ContentPageLink::ValidatePages);
    FIELD(_Pages);
}

REFLECT(ExternalLinkDefinitionsProvider, ADefinitionsProvider<>) {}

namespace {

/// No system says whether an application answered. That the game stood still for a while is the only sign.
bool OpenApp(const std::string& link) {
    // OpenUrl's own answer is not used here. A call that is back after 0.2 seconds counts as no
    // application, and the caller goes on to its next address; one that is back after 3 seconds
    // counts as opened. Exactly one second is still a failure.
    const double before = Time::RealtimeSinceStartup();
    Device::OpenUrl(link);
    return Time::RealtimeSinceStartup() - before > 1;
}

}  // namespace

bool AAppExternalLink::Open() {
    // The order matters: the web page is asked for only once the application has failed, or the
    // player would get both.
    return OpenApp(AppLink()) || Device::OpenUrl(WebAddress());
}

bool PlatformLink::ContainsPlatform(RuntimePlatform platform) const {
    return std::ranges::count(_Platforms, platform) > 0;
}

bool PlatformLink::TryOpenAppLink() const {
    return _TryAppLink && OpenApp(_AppLink);
}

bool PlatformLink::TryOpenLink() const {
    if (_TryLink) Device::OpenUrl(_Link);
    return _TryLink;
}

bool SimpleExternalLink::Open() {
    const PlatformLink* link = TryGetPlatformLink(PlatformUtils::GetCurrentBuildTarget());
    // The default is reached when no override names the platform, and also when an override has
    // both its flags off or has only an application link that did not answer.
    return (link && link->TryOpen()) || Device::OpenUrl(_DefaultLink);
}

const std::string& SimpleExternalLink::WebAddress() const {
    const PlatformLink* link = TryGetPlatformLink(PlatformUtils::GetCurrentBuildTarget());
    // An override with only an application link gives the default address, which is also where
    // Open ends when that application does not answer.
    return link && link->_TryLink ? link->_Link : _DefaultLink;
}

const PlatformLink* SimpleExternalLink::TryGetPlatformLink(RuntimePlatform platform) const {
    // The authored order decides: a later override for the same platform is never reached. The
    // pointer leads into the vector, so it holds only while the overrides stay unchanged.
    for (const PlatformLink& link : _PlatformLinkOverrides) {
        if (link.ContainsPlatform(platform)) return &link;
    }
    return nullptr;
}

void SimpleExternalLink::ValidateOverrides(ContentCheck&) const {
    std::vector<std::string> repeated;
    for (const RuntimePlatform platform : EnumValues<RuntimePlatform>()) {
        // ContainsPlatform answers yes or no, so one override that lists a platform twice counts
        // once. With overrides for Android and Ios and another for Ios, only Ios is repeated.
        const auto names = [platform](const PlatformLink& link) { return link.ContainsPlatform(platform); };
        if (std::ranges::count_if(_PlatformLinkOverrides, names) > 1) repeated.push_back(EnumName(platform));
    }
    if (repeated.empty()) return;
    Debug::LogWarningFormat(this, "There are multiple links for the same platform: [{}]",
                            Strings::Join(repeated, ", "));
}

bool ContentPageLink::Open() {
    return Device::OpenPage(Page());
}

const WebPage& ContentPageLink::Page() const {
    const std::string language = Engine::Localization::SelectedLocale().Code();
    // A language whose entry holds no page is treated like a language without an entry, and both
    // go on to the default locale.
    if (const Ref<WebPage>* page = _Pages.Find(language); page && *page) return **page;
    const Ref<WebPage>* fallback = _Pages.Find(std::string(Engine::Localization::DEFAULT_LOCALE));
    if (!fallback || !*fallback) throw Exception("The link has no page in {}", Engine::Localization::DEFAULT_LOCALE);
    return **fallback;
}

void ContentPageLink::ValidatePages(ContentCheck& check) const {
    // This is the same condition under which Page throws, so content that passes the check has a
    // page to fall back on in any language.
    const Ref<WebPage>* fallback = _Pages.Find(std::string(Engine::Localization::DEFAULT_LOCALE));
    if (!fallback || !*fallback)
        check.Report(fmt::format("the link needs a page in '{}'", Engine::Localization::DEFAULT_LOCALE));
}

}  // namespace Korrin
