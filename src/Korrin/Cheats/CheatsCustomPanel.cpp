/*
 * Keeps a custom panel's position in the preferences as JSON text under a key made from its name,
 * and its entries in memory.
 */
#include "Korrin/Cheats/CheatsCustomPanel.h"

#include "Engine/Json/Json.h"
#include "Engine/Storage/Preferences.h"

namespace Korrin::inline Debugging::inline Cheats {

Vector2 CheatsCustomPanel::CustomPosition() const {
    try {
        const Json stored = Json::Parse(Preferences::GetString(PanelKey(), R"({"x":0,"y":0})"));
        return {stored["x"].AsFloat(), stored["y"].AsFloat()};
    } catch (const JsonException&) {
        // Stored text that fails to parse counts as no position, so damaged preferences do not
        // stop the panel.
        return {};
    }
}

void CheatsCustomPanel::SetCustomPosition(Vector2 position) {
    Json stored = Json::MakeObject();
    stored.Set("x", position.x);
    stored.Set("y", position.y);
    Preferences::SetString(PanelKey(), stored.Dump());
}

void CheatsCustomPanel::AddLog(const std::string& log) {
    if (log.empty()) return;
    Logs.insert(log);
    OnEntriesChanged();
}

void CheatsCustomPanel::RemoveLog(const std::string& log) {
    // erase returns 0 for an absent entry, which therefore raises no event.
    if (Logs.erase(log) > 0) OnEntriesChanged();
}

}  // namespace Korrin::inline Debugging::inline Cheats
