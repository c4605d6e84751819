/*
 * Collects the paths of values that a serializer skipped during a read, and copies what a backup
 * holds at those paths into the damaged text. A Recording takes over the serializer's OnSkipped
 * while it lives; FillFrom then parses both texts and walks each noted path through the two trees
 * at once.
 */
#include "Korrin/Saving/SaveGaps.h"

namespace Korrin {

namespace {

/// Whether the gap could be filled.
bool Fill(Json& target, const Json& source, const JsonPath& gap) {
    Json* into = &target;
    const Json* from = &source;
    for (size_t step = 0; step < gap.size(); ++step) {
        const auto* name = std::get_if<std::string>(&gap[step]);
        if (!name || !into->IsObject()) return false;
        from = from->Find(*name);
        if (!from) return false;
        Json* value = into->Find(*name);
        if (step + 1 == gap.size()) {
            // The backup holds the same, which did not read either.
            if (value && *value == *from) return false;
            into->Set(*name, *from);
            return true;
        }
        into = value;
        if (!into) return false;
    }
    return false;
}

}  // namespace

SaveGaps::Recording::Recording(JsonSerializer& serializer, SaveGaps& gaps)
    : _serializer(serializer),
      _previous(std::exchange(serializer.OnSkipped, [&gaps](const JsonPath& gap) { gaps._gaps.push_back(gap); })) {}

// The earlier handler is not called during a recording, only put back here, so nested recordings
// must end in reverse order.
SaveGaps::Recording::~Recording() {
    _serializer.OnSkipped = std::move(_previous);
}

std::optional<std::string> SaveGaps::FillFrom(std::string_view text, std::string_view backup) const {
    if (_gaps.empty()) return std::nullopt;
    try {
        Json filled = Json::Parse(text);
        const Json source = Json::Parse(backup);
        bool any = false;
        // Fill stands before the ||, so that it still runs for the gaps after one has been filled.
        for (const JsonPath& gap : _gaps) any = Fill(filled, source, gap) || any;
        if (any) return filled.Dump();
    } catch (const JsonException&) {
    }
    return std::nullopt;
}

}  // namespace Korrin
