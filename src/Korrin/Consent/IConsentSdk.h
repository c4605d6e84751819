#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Korrin/Prelude.h"

namespace Korrin {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

/// Why a consent form or its update failed.
struct ConsentFormError {
    static constexpr int NO_INTERNET = 2;
    static constexpr int TIME_OUT = 4;

    int ErrorCode = 0;
    std::string Message;
};

/// Nothing when all went well.
using ConsentFormCallback = std::function<void(const std::optional<ConsentFormError>&)>;

/// The outside service that asks players for consent to personalised advertising, in a form of its own. It answers
/// on a later frame, possibly on a thread of its own.
class IConsentSdk : public virtual Object {
public:
    /// The application puts one here before it launches.
    static Ref<IConsentSdk>& Installed();

    virtual void RequestConsentInfoUpdate(ConsentFormCallback completed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
    /// Shows the form only when the last update said that it is required.
    virtual void LoadAndShowConsentFormIfRequired(ConsentFormCallback completed) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentFormCallback completed) = 0;
};

}  // namespace Korrin
