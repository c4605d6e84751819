/*
 * Gathers purchasing log lines into one bounded, saved text and lets the player send such a text
 * to a chat channel. Lines reach the logger in two ways: directly through LogFormat and
 * LogException, and from the application log through a listener that hops to the main thread. Both
 * end in Write, which trims the text and stores it in a variable. The send button reads its own
 * reference to a variable, so both components must be given the same one for these lines to be
 * sent.
 */
#include "Korrin/Purchasing/PurchaseLogs.h"

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(IAPPersistentLogger, Component) {
    // Write uses this without a null check, so it has to be set.
    FIELD(_IAPLogsVariable).Required();
    FIELD(_LogExceptions);
    FIELD(_LogGlobalErrors);
    FIELD(_LogGlobalWarnings);
    FIELD(_MaxLogSize);
    FIELD(_IncludeTimestamp);
}

REFLECT(IAPLogsSendButton, Component) {
    FIELD(_WebhookChannel);
    FIELD(_IAPLogsVariable);
    FIELD(_UserIdVariable);
    FIELD(_ThankYouWindow);
    FIELD(_SendCooldown);
}

REFLECT(IAPManagerCheats, Component) {}

// The persistent log.

void IAPPersistentLogger::OnWake() {
    if (const auto purchasing = Owner().GetComponent<IPurchasingManager>()) purchasing->RegisterLogger(this);
}

void IAPPersistentLogger::OnFirstFrame() {
    if (!_LogGlobalErrors && !_LogGlobalWarnings) return;
    // Held weakly because a queued entry may run after this component is gone; the check inside
    // the call then drops it.
    const Weak<IAPPersistentLogger> self = this;
    // Entries may come from any thread; the text is kept on the main one.
    _listener = std::make_unique<Log::Listener>([self](const LogEntry& entry) {
        AGame::CallOnMainThread([self, entry] {
            // Only an exception's trace is kept, so only its calls are named.
            if (self) self->OnApplicationLog(entry, entry.Type == LogType::Exception ? entry.StackTrace.Text() : "");
        });
    });
}

void IAPPersistentLogger::OnDestroy() {
    _listener.reset();
}

void IAPPersistentLogger::OnApplicationLog(const LogEntry& entry, const std::string& stackTrace) {
    // The service's errors arrive here too, through its default logger, and are kept from here alone.
    std::string text = entry.Message;
    // Gives, for example, "03/07 9:05:02 message": month before day, and the hour without padding.
    // Lines that come straight through LogFormat get no time.
    if (_IncludeTimestamp) {
        const DateTime now = Clock::Now();
        text = fmt::format("{:02}/{:02} {}:{:02}:{:02} {}", now.Month(), now.Day(), now.Hour(), now.Minute(),
                           now.Second(), text);
    }
    // An exception with _LogExceptions off matches none of the branches and is dropped, even when
    // global errors are kept.
    if (entry.Type == LogType::Exception && _LogExceptions) {
        LogException(text + "\nStackTrace:" + stackTrace, LogOption::None, nullptr);
    } else if (entry.Type == LogType::Error && _LogGlobalErrors) {
        Write(LogType::Error, text);
    } else if (entry.Type == LogType::Warning && _LogGlobalWarnings) {
        Write(LogType::Warning, text);
    }
}

void IAPPersistentLogger::LogFormat(LogType type, std::string_view message, const Object*, LogOption) {
    // The service's lines reach the application log as well; those kinds come in through it.
    if (type == LogType::Error && _LogGlobalErrors) return;
    if (type == LogType::Warning && _LogGlobalWarnings) return;
    Write(type, message);
}

void IAPPersistentLogger::LogException(std::string_view message, LogOption, const Object*) {
    Write(LogType::Exception, message);
}

void IAPPersistentLogger::Write(LogType type, std::string_view entry) {
    // The variable is read once. Later writes append to this copy and store it whole, so a value
    // set elsewhere in the meantime is overwritten.
    if (!_stringBuilder) _stringBuilder = _IAPLogsVariable->GetValue();
    std::string& text = *_stringBuilder;
    text += fmt::format("{}: {}\n", EnumName(type), entry);
    // With a limit of 32000, a text of 32050 loses its first 50 characters, so the oldest
    // remaining line may begin in the middle.
    if (std::ssize(text) > _MaxLogSize) text.erase(0, text.size() - static_cast<size_t>(_MaxLogSize));
    _IAPLogsVariable->SetValue(text, DirtyFlag::WithinOneSecond);
}

// Sending it.

DateTime& IAPLogsSendButton::_sendTimeStamp() {
    static EngineLocal<DateTime> last;
    // Starting from the earliest time lets the first click pass the cooldown.
    if (*last == DateTime{}) *last = DateTime::MIN;
    return *last;
}

void IAPLogsSendButton::OnWake() {
    _button = Owner().GetComponent<Button>();
    if (_button) _button->ClickedSignal.AddListener({this, &IAPLogsSendButton::OnClick});
}

void IAPLogsSendButton::OnDestroy() {
    if (_button) _button->ClickedSignal.RemoveListener({this, &IAPLogsSendButton::OnClick});
}

void IAPLogsSendButton::OnClick() {
    if (Clock::Now() - _sendTimeStamp() < _SendCooldown || _requestResult || !_WebhookChannel || !_IAPLogsVariable)
        return;
    // An empty result marks the send as running before Send starts, so a further click is turned
    // away until the answer comes.
    _requestResult.emplace();
    // The cooldown counts from the start of the send, so a failed one uses it up too.
    _sendTimeStamp() = Clock::Now();
    DiscordWebhookChannel::Message message{._UserName = Application::ProductName(),
                                           ._Content = _UserIdVariable ? _UserIdVariable->GetValue() : ""};
    message.SetSilent();
    Send(std::move(message), {std::string(FILE_NAME), _IAPLogsVariable->GetValue()});
}

// The message and file are taken by value because the coroutine goes on after OnClick has
// returned.
Task<> IAPLogsSendButton::Send(DiscordWebhookChannel::Message message, DiscordWebhookChannel::TextFile file) {
    _requestResult = co_await _WebhookChannel->Send(std::move(message), {std::move(file)}, DestroyToken());
    // Every answer releases the button, whatever it was, so that it can send again after its cooldown.
    const HttpResult result = std::exchange(_requestResult, std::nullopt)->Result;
    if (result != HttpResult::Success || !_ThankYouWindow) co_return;
    if (const auto windows = AGame::TryGetService<WindowManager>()) windows->OpenWindowOnRoot(_ThankYouWindow);
}

}  // namespace Korrin
