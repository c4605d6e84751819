/*
 * Ties a click on a UI button to opening an address. Both components find or add the Button on
 * their object when they wake, listen to its click signal, and stop listening when they are
 * destroyed. One opens an authored link and can tell the player the address if that fails; the
 * other picks one of three plain addresses by platform.
 */
#include "Korrin/Utils/ExternalLinks/LinkButtons.h"

#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Utils/Platform/PlatformUtils.h"

namespace Korrin {

REFLECT(ExternalLinkButton, Component) {
    FIELD(_ExternalLinkDefinition);
    FIELD(_NotOpenedText);
    FIELD(_NotOpenedLabel);
}

REFLECT(OpenWebsiteButton, Component) {
    FIELD(_AndroidURL);
    FIELD(_IosURL);
    FIELD(_StandaloneURL);
}

void ExternalLinkButton::OnWake() {
    _button = &Owner().GetOrAddComponent<Button>();
    _button->ClickedSignal.AddListener(this, &ExternalLinkButton::Open);
}

void ExternalLinkButton::OnDestroy() {
    // The button is held weakly and may be gone before this component, so it is tested first.
    if (_button) _button->ClickedSignal.RemoveListener(this, &ExternalLinkButton::Open);
}

void ExternalLinkButton::Open() {
    // The link is opened first. The message needs both a label and a text; without either, a
    // failure stays silent.
    if (_ExternalLinkDefinition->Open() || !_NotOpenedLabel || _NotOpenedText.IsEmpty()) return;
    // The text is set before the label is shown, so an old message does not appear.
    _NotOpenedLabel->SetString(_NotOpenedText.With("address", _ExternalLinkDefinition->Address()));
    _NotOpenedLabel->Owner().SetActive(true);
}

const std::string& OpenWebsiteButton::GetURL() const {
    switch (PlatformUtils::GetCurrentBuildTarget()) {
        case RuntimePlatform::Android: return _AndroidURL;
        case RuntimePlatform::Ios: return _IosURL;
        // Platforms other than Android and Ios share the standalone address.
        default: return _StandaloneURL;
    }
}

void OpenWebsiteButton::OnWake() {
    _button = &Owner().GetOrAddComponent<Button>();
    _button->ClickedSignal.AddListener(this, &OpenWebsiteButton::Open);
}

void OpenWebsiteButton::OnDestroy() {
    if (_button) _button->ClickedSignal.RemoveListener(this, &OpenWebsiteButton::Open);
}

void OpenWebsiteButton::Open() {
    if (!GetURL().empty()) Device::OpenUrl(GetURL());
}

}  // namespace Korrin
