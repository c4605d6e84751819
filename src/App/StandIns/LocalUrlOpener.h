#pragma once

#include <string>
#include <vector>

namespace App {

/// The system's URL opener. A desktop run that nobody watches opens nothing, so the addresses that the game handed
/// over are logged and listed, for playtest's `state` to show as `openedUrls`. No shell is ever involved: the device
/// layer refuses what is no address, and an interactive run passes the rest to the desktop's own opener.
class LocalUrlOpener {
public:
    static void Install();
    /// In the order opened, across the starts of one process, as the system's browser would keep them.
    static const std::vector<std::string>& OpenedUrls();
};

}  // namespace App
