/*
 * Plays the share sheet: Share notes the text, passes it to the device and answers a frame later
 * with the steered outcome. Steer and Describe are static and work on the same state as Share, so
 * an outcome stays until it is steered again.
 */
#include "App/StandIns/LocalShareSheet.h"

#include "App/StandIns/StandInWords.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Device/Device.h"
#include "Engine/Input/Clipboard.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Engine;
using namespace Entities;

namespace {

// In the order of ShareSheetOutcome, whose value Describe uses as the index.
constexpr std::string_view OUTCOME_NAMES[] = {"shared", "not-shared", "unknown"};

struct State {
    ShareSheetOutcome Outcome = ShareSheetOutcome::Shared;
    int Opened = 0;
    std::string LastText;
};

State& Current() {
    static EngineLocal<State> state;
    return *state;
}

}  // namespace

void LocalShareSheet::Install() {
    IShareSheet::Installed() = New<LocalShareSheet>();
}

Task<ShareSheetOutcome> LocalShareSheet::Share(std::string text) {
    State& state = Current();
    ++state.Opened;
    state.LastText = text;
    Device::ShareText(text, "Lanternkeep");
    co_await NextFrame();
    // Asked after the wait, so an outcome steered while the sheet is open still counts.
    co_return Current().Outcome;
}

Json LocalShareSheet::Describe() {
    const State& state = Current();
    Json answer = Json::MakeObject();
    answer.Set("outcome", std::string(OUTCOME_NAMES[static_cast<int>(state.Outcome)]));
    answer.Set("opened", state.Opened);
    answer.Set("text", state.LastText);
    // Read from the clipboard now, so it can differ from the last shared text.
    answer.Set("clipboard", Clipboard::Text());
    return answer;
}

void LocalShareSheet::Steer(const std::vector<std::string>& words, Json& answer) {
    const std::optional<ShareSheetOutcome> outcome =
        words.size() == 1 ? FromWord<ShareSheetOutcome>(OUTCOME_NAMES, words[0]) : std::nullopt;
    if (!outcome) throw Exception("expected: service share shared|not-shared|unknown");
    Current().Outcome = *outcome;
    answer.Set("share", Describe());
}

}  // namespace App
