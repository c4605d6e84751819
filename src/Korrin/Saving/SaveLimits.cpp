/*
 * Parses saved text under fixed bounds on list length and nesting. Parse logs and counts what the
 * bounds cut, while IsWithin answers only whether they would cut anything.
 */
#include "Korrin/Saving/SaveLimits.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonSerializer.h"

namespace Korrin::SaveLimits {

namespace {
constexpr Json::Limits LIMITS{.MaxElements = MAX_ELEMENTS, .MaxDepth = MAX_DEPTH, .LeavesOutTooDeep = true};
}  // namespace

Json Parse(std::string_view text, JsonSerializer& serializer, std::string_view what) {
    Json::LeftOut leftOut;
    Json node = Json::Parse(text, LIMITS, leftOut);
    if (leftOut.Elements > 0) {
        Log::Warning("[Saves] ({}) {} entries past the {} that a list or mapping may hold were left out", what,
                     leftOut.Elements, MAX_ELEMENTS);
    }
    if (leftOut.TooDeep > 0) {
        Log::Warning("[Saves] ({}) {} values nested deeper than {} levels were left out", what, leftOut.TooDeep,
                     MAX_DEPTH);
    }
    // A list of 10,003 entries loses 3 and adds 3 here, so the loss counts like values that the
    // serializer skipped itself.
    serializer.SkippedCount += leftOut.Elements + leftOut.TooDeep;
    return node;
}

bool IsWithin(std::string_view text) {
    Json::LeftOut leftOut;
    try {
        Json::Parse(text, LIMITS, leftOut);
    } catch (const JsonException&) {
        return false;
    }
    return leftOut.Elements == 0 && leftOut.TooDeep == 0;
}

}  // namespace Korrin::SaveLimits
