#pragma once

#include <vector>

#include "Engine/Json/Json.h"
#include "Entities/Share/ShareGame.h"

namespace App {

/// Stands in for the phone's share sheet. A desktop has none, so the text goes to the clipboard; the sheet then
/// answers on a later frame with the outcome it was told, shared by default.
class LocalShareSheet final : public Entities::IShareSheet {
public:
    static void Install();
    Engine::Task<Entities::ShareSheetOutcome> Share(std::string text) override;

    /// playtest's `service share shared|not-shared|unknown`.
    static void Steer(const std::vector<std::string>& words, Engine::Json& answer);
    /// `state`'s `share`: the `outcome` it will answer, how often it was `opened`, the last `text` and the `clipboard`.
    static Engine::Json Describe();
};

}  // namespace App
