#pragma once

#include <set>

#include "Korrin/Prelude.h"

namespace Korrin::inline Debugging::inline Cheats {

/// A panel of elements that the user picked. Its position outlasts the run; its entries do not.
class CheatsCustomPanel {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY = "CheatsPanelPos_";

    explicit CheatsCustomPanel(std::string panelName) : PanelName(std::move(panelName)) {}

    std::string PanelKey() const { return std::string(PLAYER_PREFS_KEY) + PanelName; }
    Vector2 CustomPosition() const;
    void SetCustomPosition(Vector2 position);

    const std::set<std::string>& Entries() const { return Logs; }
    void AddLog(const std::string& log);
    void RemoveLog(const std::string& log);

    const std::string PanelName;
    ListenerList<> OnEntriesChanged;

private:
    std::set<std::string> Logs;
};

}  // namespace Korrin::inline Debugging::inline Cheats
