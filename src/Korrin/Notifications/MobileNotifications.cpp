/*
 * Connects the game's notification calls to the device SDK that the application installed.
 * MobileNotificationsImplementation is the component the game talks to: its Initialize adopts the
 * Android implementation as _platform, and scheduling, cancelling and enabling are forwarded there
 * and do nothing useful before that. The Android implementation registers the channels, passes
 * received and tapped notifications to the callbacks, and may ask for permission at start. Its
 * scheduling overloads all end in Send, which needs a successful Initialize, the player's toggle
 * not switched off and a preset for the channel. Permission requests from both classes meet in
 * AwaitDeviceRequest, which waits for the device's answer.
 */
#include "Korrin/Notifications/MobileNotifications.h"

#include <stdexcept>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationsSO.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"
#include "Korrin/Utils/UriUtils.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT_STRUCT(NotificationChannelPreset) {
    FIELD(_ID).Json("ID");
    FIELD(_AndroidChannelName).Json("AndroidChannelName");
    FIELD(_AndroidChannelDescription).Json("AndroidChannelDescription");
    FIELD(_Importance).Json("Importance");
    FIELD(_AndroidSmallIcon).Json("AndroidSmallIcon");
    FIELD(_AndroidLargeIcon).Json("AndroidLargeIcon");
    FIELD(_AndroidIcon5Plus).Json("AndroidIcon5Plus");
    FIELD(_Color).Json("Color");
}

REFLECT(NotificationSettings, EnhancedDataAsset) {
    FIELD(_Presets).Alias("_presets");
    FIELD(_PresentationOptions);
    FIELD(_RequestPermissionOnStart);
    FIELD(_FirstRegistrationDelay);
    FIELD(_PostRejectionCumulativeDelay);
    FIELD(_PermissionRationaleWindowDefinition);
    FIELD(_DefaultChannelID);
    FIELD(_DefaultChannelName);
    FIELD(_DefaultChannelDescription);
    FIELD(_GrantedToast);
    FIELD(_DeniedToast);
}

REFLECT(MobileNotificationsImplementationAndroid, Object) {
    // Methods below dereference the settings without a check, so they have to be set. The other
    // three references may be empty, and their uses check for that.
    FIELD(_Settings).Required().Alias("_settings");
    FIELD(_IsEnabledVariable);
    FIELD(_NotificationsData);
    FIELD(_AppOpenCountVariable);
}

REFLECT(MobileNotificationsImplementationIos, Object) {
    FIELD(_Settings);
    FIELD(_IsEnabledVariable);
    FIELD(_NotificationsData);
    FIELD(_AppOpenCountVariable);
}

REFLECT(MobileNotificationsImplementation, ANotificationsImplementation) {
    FIELD(_AndroidImplementation).Alias("_androidImplementation");
    FIELD(_IOSImplementation).Alias("_iosImplementation");
}

namespace {

// Null until the application installs an SDK. The pointer does not own it, so methods fetch it
// when called instead of storing it.
ILocalNotificationsSdk* Sdk() {
    return ILocalNotificationsSdk::Installed().Get();
}

// UserData is the intent data just as Send encoded it; the receiver has to decode it to get the
// custom data back.
ReceivedNotificationInfo ToInfo(const DeviceNotification& notification) {
    return {.Title = notification.Title,
            .Text = notification.Text,
            .NotificationProfile = notification.Channel,
            .UniqueID = std::to_string(notification.ID),
            .UserData = notification.IntentData};
}

}  // namespace

// Returns the holder itself by reference, so that the application can assign its SDK to it.
Ref<ILocalNotificationsSdk>& ILocalNotificationsSdk::Installed() {
    static EngineLocal<Ref<ILocalNotificationsSdk>> sdk;
    return *sdk;
}

// Compares exactly, so a caller that wants case ignored has to lower the id first, as
// TryGetPresetByChannelId does.
bool NotificationSettings::IsDefault(std::string_view id) {
    return id.empty() || id == "default";
}

// Ignores case and treats an empty id and "default" as the same channel: a request for "" finds a
// preset named "Default". The first match in list order wins. The pointer refers into the
// settings' own list and is valid only as long as that list is unchanged.
const NotificationChannelPreset* NotificationSettings::TryGetPresetByChannelId(std::string_view channelId) const {
    const std::string wanted = Strings::ToLower(channelId);
    for (const NotificationChannelPreset& preset : _Presets) {
        const std::string id = Strings::ToLower(preset._ID);
        if (id == wanted || (IsDefault(wanted) && IsDefault(id))) return &preset;
    }
    return nullptr;
}

// Throws for a number it does not know, so whoever awaits AwaitDeviceRequest has to expect an
// exception. At start, Initialize catches and logs it.
NotificationPermissionStatus MobileNotificationsImplementation::ReadStatus(int status) {
    switch (status) {
        case 0: return NotificationPermissionStatus::NotDetermined;
        case 1: return NotificationPermissionStatus::Granted;
        case 2: return NotificationPermissionStatus::Denied;
    }
    throw std::out_of_range("status");
}

Task<> MobileNotificationsImplementationAndroid::Initialize(Ref<INotificationCallbacks> callbacks,
                                                            bool registerForPush) {
    ILocalNotificationsSdk* sdk = Sdk();
    // Without an SDK this ends quietly and _initialized stays false, which turns later scheduling
    // and cancelling into no-ops.
    if (!sdk || _initialized) co_return;
    // Set before the listeners are attached, because OnDeviceReceived and OnDeviceTapped drop
    // whatever arrives while there are no callbacks.
    _callbacks = callbacks;
    sdk->NotificationReceived.AddListener(this, &MobileNotificationsImplementationAndroid::OnDeviceReceived);
    sdk->NotificationTapped.AddListener(this, &MobileNotificationsImplementationAndroid::OnDeviceTapped);
    // Asking for push only leaves this message; local notifications are still set up.
    if (registerForPush) Log::Error("Push notifications currently not supported.");
    const NotificationSettings& settings = *_Settings;
    if (!sdk->Initialize(settings.PresentationOptions(), {settings.DefaultChannelID(), settings.DefaultChannelName(),
                                                          settings.DefaultChannelDescription()})) {
        Log::Error("MobileNotifications failed to initialize!");
        co_return;
    }
    // Set before the callbacks run, since Send and the cancel methods refuse to work until it is
    // true. A callback may therefore schedule from OnInitialized.
    _initialized = true;
    for (const NotificationChannelPreset& preset : settings.Presets()) {
        // A preset without an id is registered under the default channel's id. The importance
        // reaches the device as the enum's plain number, so the enum has to keep to the numbering
        // described on NotificationChannel.
        NotificationChannel channel{preset._ID.empty() ? settings.DefaultChannelID() : preset._ID,
                                    preset._AndroidChannelName, preset._AndroidChannelDescription,
                                    static_cast<int>(preset._Importance)};
        // Only the default channel borrows a missing name or description from the settings; other
        // channels are registered with what their preset holds.
        if (NotificationSettings::IsDefault(channel.ID)) {
            if (channel.Name.empty()) channel.Name = settings.DefaultChannelName();
            if (channel.Description.empty()) channel.Description = settings.DefaultChannelDescription();
        }
        sdk->RegisterChannel(channel);
    }
    callbacks->OnInitialized();
    // The tap that started the game is reported after OnInitialized, so the receiver hears that
    // notifications are ready before it has to handle a click.
    if (const std::optional<DeviceNotification> launch = sdk->LaunchIntent())
        callbacks->OnNotificationClicked(ToInfo(*launch));
    if (!settings.RequestPermissionOnStart() || sdk->PostingAllowed()) co_return;
    // Whatever the device answers, the game starts.
    try {
        // The task does not finish until the player has answered, or closed the rationale window
        // and answered. Scheduling already works meanwhile, as _initialized is set.
        co_await RequestPermissionOnStart();
    } catch (const std::exception&) {
        Log::WriteException(std::current_exception(), this);
    }
}

// Spaces out the requests by the number of app opens. With a first delay of 3, a cumulative delay
// of 5 and nothing recorded (both values 0), it asks at open 3. The next request waits for 3 + 3 +
// 1 * 5 = 11, the one after for 11 + 3 + 2 * 5 = 24.
Task<> MobileNotificationsImplementationAndroid::RequestPermissionOnStart() {
    // Without the saved data or the open counter there is nothing to space the requests by, so
    // each start that gets here asks.
    if (!_NotificationsData || !_AppOpenCountVariable) {
        co_await RequestNotificationPermission();
        co_return;
    }
    NotificationsSO& data = _NotificationsData->Data();
    const std::string id(NotificationSettings::APP_OPEN_NOTIFICATION_REQUEST);
    const int requests = data.GetNumOfTimesRequestedPermission(id);
    const int last = data.GetLastValueRequestedPermissionAt(id);
    const int opens = _AppOpenCountVariable->GetValue();
    if (opens < last + _Settings->FirstRegistrationDelay() + requests * _Settings->PostRejectionCumulativeDelay())
        co_return;
    // Recorded before the request is awaited, so it counts even if the player leaves the game or
    // the request throws. The count covers requests made, whatever the answer was.
    data.RecordNumOfRequestedPermissions(id, requests + 1);
    data.RecordLastValueRequestedPermissionAt(id, opens);
    co_await RequestNotificationPermission();
}

// WindowManager is needed only to show the rationale window, so it is a dependency only when such
// a window is set.
void MobileNotificationsImplementationAndroid::PopulateDependencies(TypeSet& dependencies) const {
    if (_Settings && _Settings->PermissionRationaleWindowDefinition()) dependencies.Add<WindowManager>();
}

// Asks in up to two steps: the game's own rationale window if the device advises one, then the
// device's request. Permission that already exists is reported at once, without a window or a
// toast.
Task<NotificationPermissionStatus> MobileNotificationsImplementationAndroid::RequestNotificationPermission() {
    ILocalNotificationsSdk* sdk = Sdk();
    if (!sdk) co_return NotificationPermissionStatus::NotDetermined;
    if (sdk->PostingAllowed()) co_return NotificationPermissionStatus::Granted;
    if (sdk->ShouldShowRationale()) {
        const Ref<WindowDefinition>& rationale = _Settings->PermissionRationaleWindowDefinition();
        const Weak<WindowManager> windows = AGame::Service<WindowManager>();
        // A missing window or window service is logged but does not stop the request; the device
        // is still asked, only without the explanation.
        if (!rationale) {
            Log::Error("[{}] PermissionRationaleWindowDefinition is not set while Rationale window is requested",
                       TypeName());
        } else if (!windows) {
            Log::Error("[{}] WindowManager service not found, cannot show notification permission request window.",
                       TypeName());
        } else {
            const Ref<WindowDetail> window = windows->OpenWindowOnRoot(rationale);
            // The device's request must not appear over the window, so it waits for the close. How
            // the window was closed is not looked at.
            co_await window->WaitForClosed();
        }
    }
    const NotificationPermissionStatus status = co_await MobileNotificationsImplementation::AwaitDeviceRequest();
    // The settings may give the toasts in the player's language; otherwise they read as below.
    const auto toast = [](const LocalizedString& text, std::string_view fallback) {
        Device::ShowToast(text.IsEmpty() ? std::string(fallback) : text.ToString());
    };
    // An answer of NotDetermined shows no toast.
    if (status == NotificationPermissionStatus::Granted)
        toast(_Settings->GrantedToast(), "Notification permission granted.");
    if (status == NotificationPermissionStatus::Denied)
        toast(_Settings->DeniedToast(), "Notification permission denied.");
    co_return status;
}

// The caller must have checked that an SDK is installed, since it is used here without a test.
Task<NotificationPermissionStatus> MobileNotificationsImplementation::AwaitDeviceRequest() {
    const Ref<INotificationPermissionRequest> request = Sdk()->RequestPermission();
    // The lambda holds its own reference, which keeps the request alive while it is polled.
    co_await Until([request] { return request->IsFinished(); });
    // Read only after IsFinished, as the status is not an answer before that.
    co_return ReadStatus(request->Status());
}

// The result is whether notifications are on afterwards, so switching them off also returns false.
// When switching on fails, neither the stored toggle nor the listeners are touched.
Task<bool> MobileNotificationsImplementationAndroid::TrySetEnabled(bool enabled) {
    ILocalNotificationsSdk* sdk = Sdk();
    if (!_initialized || !sdk) {
        Log::Warning("Platform implementation is not set. Cannot set notifications enabled state.");
        co_return false;
    }
    if (!enabled) {
        // Stored before the signal goes out, so a listener that calls IsNotificationsEnabled
        // already sees the new value.
        if (_IsEnabledVariable) _IsEnabledVariable->SetValue(false);
        OnNotificationEnabledChanged.Dispatch(false);
        // Send looks at the toggle only when a notification is scheduled. Those the device already
        // holds would still be shown if they were not cancelled here.
        sdk->CancelAll();
        co_return false;
    }
    // The player is asked only if posting is not yet allowed; any answer other than Granted leaves
    // the toggle as it was.
    if (!sdk->PostingAllowed() && co_await RequestNotificationPermission() != NotificationPermissionStatus::Granted) {
        Log::Warning("[{}] Notification permission not granted, cannot enable notifications.", TypeName());
        co_return false;
    }
    if (_IsEnabledVariable) _IsEnabledVariable->SetValue(true);
    OnNotificationEnabledChanged.Dispatch(true);
    co_return true;
}

// Needs both the game's toggle and the device's permission. The device is asked on each call, so a
// change made in its settings shows without a restart. Without a toggle variable, the permission
// alone decides.
bool MobileNotificationsImplementationAndroid::IsNotificationsEnabled() const {
    ILocalNotificationsSdk* sdk = Sdk();
    if (!_initialized || !sdk) return false;
    return (!_IsEnabledVariable || _IsEnabledVariable->GetValue()) && sdk->PostingAllowed();
}

void MobileNotificationsImplementationAndroid::OpenNotificationSettings() {
    if (ILocalNotificationsSdk* sdk = Sdk()) sdk->OpenSettings();
}

void MobileNotificationsImplementationAndroid::ScheduleNotification(int triggerInSeconds, const std::string& title,
                                                                    const std::string& text, int id,
                                                                    const std::string& notificationProfile,
                                                                    const NotificationData& customData) {
    // The delay becomes a date here because Send works with dates: 90 seconds at 12:00:00 gives
    // 12:01:30.
    Send(Clock::Now() + TimeSpan::FromSeconds(triggerInSeconds), std::nullopt, title, text, id, notificationProfile,
         customData);
}

void MobileNotificationsImplementationAndroid::ScheduleNotification(DateTime triggerDateTime, const std::string& title,
                                                                    const std::string& text, int id,
                                                                    const std::string& notificationProfile,
                                                                    const NotificationData& customData) {
    Send(triggerDateTime, std::nullopt, title, text, id, notificationProfile, customData);
}

void MobileNotificationsImplementationAndroid::ScheduleNotificationRepeating(DateTime firstTrigger, int intervalSeconds,
                                                                             const std::string& title,
                                                                             const std::string& text, int id,
                                                                             const std::string& notificationProfile,
                                                                             const NotificationData& customData) {
    // The interval is handed on as given, with no lower limit applied here.
    Send(firstTrigger, TimeSpan::FromSeconds(intervalSeconds), title, text, id, notificationProfile, customData);
}

void MobileNotificationsImplementationAndroid::ScheduleNotificationRepeating(
    int firstTriggerInSeconds, int intervalSeconds, const std::string& title, const std::string& text, int id,
    const std::string& notificationProfile, const NotificationData& customData) {
    // Passing a date picks the overload above, so the two repeating forms share one path.
    ScheduleNotificationRepeating(Clock::Now() + TimeSpan::FromSeconds(firstTriggerInSeconds), intervalSeconds, title,
                                  text, id, notificationProfile, customData);
}

// The single way to the device for one-time and repeating notifications. An id that is already
// scheduled is replaced, so callers need a distinct id for each notification that should stand
// beside the others.
void MobileNotificationsImplementationAndroid::Send(DateTime fireTime, std::optional<TimeSpan> repeat,
                                                    const std::string& title, const std::string& text, int id,
                                                    const std::string& notificationProfile,
                                                    const NotificationData& customData) {
    ILocalNotificationsSdk* sdk = Sdk();
    if (!_initialized || !sdk) return;
    // With the toggle off, the notification is dropped without a message. It is not kept for
    // later, so it has to be scheduled again once notifications are back on.
    if (_IsEnabledVariable && !_IsEnabledVariable->GetValue()) return;
    // The preset supplies the icons and the tint, so a channel without one is refused instead of
    // being sent bare.
    const NotificationChannelPreset* preset = _Settings->TryGetPresetByChannelId(notificationProfile);
    if (!preset) {
        return Log::Error(
            "Failed to find preset for notification channel '{0}'. Notification with id {1} will not be scheduled.",
            notificationProfile, id);
    }
    UriUtils::Parameters data;
    // Copied into the form that UriUtils encodes; the result travels as one string and comes back
    // in UserData when the notification is tapped.
    for (const auto& [key, value] : customData) data[key] = value;
    sdk->Send({.ID = id,
               .Channel = notificationProfile.empty() ? "default" : notificationProfile,
               .Title = title,
               .Text = text,
               .FireTime = fireTime,
               .RepeatInterval = repeat,
               .SmallIcon = preset->_AndroidSmallIcon,
               .LargeIcon = preset->_AndroidLargeIcon,
               .Tint = preset->_Color.IsToggled() ? std::optional(preset->_Color.Value()) : std::nullopt,
               .IntentData = UriUtils::Encode(data)});
}

// Unlike Send, this ignores the toggle, so a notification can be withdrawn while notifications are
// off.
void MobileNotificationsImplementationAndroid::CancelNotification(int uniqueID) {
    if (ILocalNotificationsSdk* sdk = Sdk(); sdk && _initialized) sdk->Cancel(uniqueID);
}

void MobileNotificationsImplementationAndroid::CancelAllNotifications() {
    if (ILocalNotificationsSdk* sdk = Sdk(); sdk && _initialized) sdk->CancelAll();
}

void MobileNotificationsImplementationAndroid::OnDeviceReceived(const DeviceNotification& notification) {
    // The callback takes a list, while the device reports one at a time, so each call carries a
    // single entry.
    if (_callbacks) _callbacks->OnReceivedNotifications({ToInfo(notification)});
}

void MobileNotificationsImplementationAndroid::OnDeviceTapped(const DeviceNotification& notification) {
    if (_callbacks) _callbacks->OnNotificationClicked(ToInfo(notification));
}

// The other phone.

Task<bool> MobileNotificationsImplementationIos::TrySetEnabled(bool) {
    co_return false;
}

Task<NotificationPermissionStatus> MobileNotificationsImplementationIos::RequestNotificationPermission() {
    co_return NotificationPermissionStatus::NotDetermined;
}

// The component.

Task<> MobileNotificationsImplementation::Initialize(Ref<INotificationCallbacks> callbacks, bool registerForPush) {
    // A second call returns at once, even while the first is still waiting, because _platform is
    // set before the await.
    if (!_AndroidImplementation || _platform) co_return;
    _platform = _AndroidImplementation;
    // Attached before the platform starts, so listeners of this component also hear changes made
    // during its start.
    _platform->OnNotificationEnabledChanged.AddListener(this, &MobileNotificationsImplementation::RelayEnabledChanged);
    co_await _platform->Initialize(std::move(callbacks), registerForPush);
}

void MobileNotificationsImplementation::PopulateDependencies(TypeSet& dependencies) const {
    // Reads the Android implementation directly, as _platform is still empty before Initialize and
    // the dependencies may be wanted by then.
    if (_AndroidImplementation) _AndroidImplementation->PopulateDependencies(dependencies);
}

Task<bool> MobileNotificationsImplementation::TrySetEnabled(bool enabled) {
    if (!_platform) {
        Log::Warning("Platform implementation is not set. Cannot set notifications enabled state.");
        co_return false;
    }
    co_return co_await _platform->TrySetEnabled(enabled);
}

// False until Initialize has adopted a platform, whatever the stored toggle says.
bool MobileNotificationsImplementation::IsNotificationsEnabled() const {
    return _platform && _platform->IsNotificationsEnabled();
}

void MobileNotificationsImplementation::OpenNotificationSettings() {
    // Goes straight to the SDK, so the device's settings can be opened even before Initialize.
    if (ILocalNotificationsSdk* sdk = Sdk()) sdk->OpenSettings();
}

// The player asked for it: no word of why first, and the settings' toggles answer for themselves afterwards.
Task<NotificationPermissionStatus> MobileNotificationsImplementation::RequestNotificationPermission() {
    // AwaitDeviceRequest uses the SDK unchecked, so its absence is caught here. No platform is
    // needed for the request itself.
    if (!Sdk()) co_return NotificationPermissionStatus::NotDetermined;
    co_return co_await AwaitDeviceRequest();
}

void MobileNotificationsImplementation::ScheduleNotification(int triggerInSeconds, const std::string& title,
                                                             const std::string& text, int id,
                                                             const std::string& notificationProfile,
                                                             const NotificationData& customData) {
    // Before Initialize the call is dropped without a message, and nothing is queued for later.
    if (_platform) _platform->ScheduleNotification(triggerInSeconds, title, text, id, notificationProfile, customData);
}

void MobileNotificationsImplementation::ScheduleNotification(DateTime triggerDateTime, const std::string& title,
                                                             const std::string& text, int id,
                                                             const std::string& notificationProfile,
                                                             const NotificationData& customData) {
    if (_platform) _platform->ScheduleNotification(triggerDateTime, title, text, id, notificationProfile, customData);
}

void MobileNotificationsImplementation::CancelNotification(int uniqueID) {
    if (_platform) _platform->CancelNotification(uniqueID);
}

void MobileNotificationsImplementation::CancelAllNotifications() {
    // Cancels what the device holds but leaves the toggle alone, so new notifications can be
    // scheduled right afterwards.
    if (_platform) _platform->CancelAllNotifications();
}

}  // namespace Korrin
