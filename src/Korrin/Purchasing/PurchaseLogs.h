#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Time/DateTime.h"
#include "Engine/UI/Button.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Purchasing/IIAPLogger.h"
#include "Korrin/Utils/Web/DiscordWebhookChannel.h"

namespace Korrin {

class PersistentStringVariable;
template <class T>
class AVariable;
class WindowDefinition;

/// Keeps the purchasing service's lines, and the application's errors if asked, in a saved text of bounded size that
/// support can be sent.
class IAPPersistentLogger final : public Component, public AIAPLogger {
    REFLECTED(IAPPersistentLogger);

public:
    void LogFormat(LogType type, std::string_view message, const Object* context, LogOption option) override;
    void LogException(std::string_view message, LogOption option, const Object* context);

    /// The application's own log, for whoever does not take it from the log's listener.
    void OnApplicationLog(const LogEntry& entry, const std::string& stackTrace);

private:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Write(LogType type, std::string_view text);

    Ref<PersistentStringVariable> _IAPLogsVariable;
    bool _LogExceptions = true;
    bool _LogGlobalErrors = true;
    bool _LogGlobalWarnings = false;
    int _MaxLogSize = 32000;  ///< Characters; the oldest go first.
    bool _IncludeTimestamp = true;
    std::optional<std::string> _stringBuilder;  ///< The text, from the variable's on the first write.
    std::unique_ptr<Log::Listener> _listener;
};

/// Sends the purchase log to support's chat channel as "IAPLogs.txt", at most once in the cooldown, and thanks the
/// player when it has arrived.
class IAPLogsSendButton final : public Component {
    REFLECTED(IAPLogsSendButton);

public:
    static constexpr std::string_view FILE_NAME = "IAPLogs.txt";

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnClick();
    Task<> Send(DiscordWebhookChannel::Message message, DiscordWebhookChannel::TextFile file);

    Weak<Button> _button;
    Ref<DiscordWebhookChannel> _WebhookChannel;
    Ref<PersistentStringVariable> _IAPLogsVariable;
    Ref<AVariable<std::string>> _UserIdVariable;
    Ref<WindowDefinition> _ThankYouWindow;
    UTimeSpan _SendCooldown = UTimeSpan::FromSeconds(30);
    /// The answer to the send that this button has running, until it comes.
    std::optional<DiscordWebhookChannel::WebRequestResult> _requestResult;
    /// When the last send of any button began, so that two buttons cannot send twice in the cooldown.
    static DateTime& _sendTimeStamp();
};

/// A developer's panel once stood here; it now only takes itself away.
class IAPManagerCheats final : public Component {
    REFLECTED(IAPManagerCheats);

private:
    void OnFirstFrame() override { DestroyComponent(); }
};

}  // namespace Korrin
