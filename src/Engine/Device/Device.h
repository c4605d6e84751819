#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Signals/Signal.h"

namespace Engine {

class WebPage;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// A waveform for the vibration motor.
struct Vibration {
    std::vector<int> Milliseconds;
    std::vector<int> Amplitudes;  ///< 0..255, one for each duration.
    int RepeatFrom = -1;          ///< The step to go back to after the last; -1 plays it once.
};

/// What the game asks of the system around it. Every request also raises a signal, for tests and for whatever stands in
/// for a phone's hardware. Nothing leaves the process unless the application is interactive.
namespace Device {

/// Hands a web, mail or app address to the system. Anything else, such as a file, is refused with a warning. False,
/// with a warning, also when the system reports that nothing opened it, as where no browser is installed.
bool OpenUrl(const std::string& url);
Signal<std::string>& UrlOpenedSignal();
/// Hands an address to the desktop's opener, `xdg-open`, with what it prints kept off the terminal. False when there is
/// none, or when it reports that nothing opened the address (it is found where no browser is); true once it has handed
/// the address over, or if it is still busy after two seconds, as when it waits for the browser that it started.
bool RunSystemOpener(const std::string& url);
/// An http or https address with a host, and nothing in it that a browser would have to guess at (spaces, controls).
/// What authored or remote content may send the player to.
bool IsWebAddress(std::string_view url);
/// Opens only what `IsWebAddress` accepts; anything else is refused with a warning.
bool OpenWebAddress(const std::string& url);
/// Hands a page of the content to the system's browser by its file address, the one file that may leave that way.
/// `UrlOpenedSignal` hears the address.
bool OpenPage(const WebPage& page);

/// A brief message over the game.
void ShowToast(const std::string& message, bool longDuration = false);
Signal<std::string, bool>& ToastSignal();

/// A desktop has no share sheet, so there the text goes to the clipboard.
void ShareText(const std::string& text, const std::string& subject, const std::string& mimeType = "text/plain");
/// The text, the subject and the type.
Signal<std::string, std::string, std::string>& TextSharedSignal();

/// Whether something listens to `VibrationSignal`; a desktop has no motor of its own.
bool SupportsVibration();
/// Replaces the running vibration. Throws for a malformed waveform.
void Vibrate(const Vibration& vibration);
void CancelVibration();
/// An empty waveform cancels.
Signal<Vibration>& VibrationSignal();

/// Whether a network is up, not whether any server answers. Reachable when nobody is watching, so that runs repeat.
NetworkReachability InternetReachability();
/// Dictates the answer of `InternetReachability`; nothing hands it back to the system.
void SimulateReachability(std::optional<NetworkReachability> reachability);
/// Dictates whether the system's opener takes what it is handed, as one without a browser does not; null hands the
/// answer back to the system.
void SimulateUrlOpening(std::optional<bool> opens);

/// Quits properly and, if the application is interactive, starts the program again with the same arguments.
void RestartProgram();

}  // namespace Device

}  // namespace Engine
