#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Where the values lay that a read left out, so that the backup can fill those places: a pocket whose balance is text
/// comes back with the balance of the last copy that read whole, not with its starting amount.
class SaveGaps {
public:
    /// Notes, while it lives, each value that the serializer leaves out.
    class Recording {
    public:
        Recording(JsonSerializer& serializer, SaveGaps& gaps);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        JsonSerializer& _serializer;
        std::function<void(const JsonPath&)> _previous;
    };

    bool IsEmpty() const { return _gaps.empty(); }
    /// The text, with the value at each gap taken from the backup's text where that has one at the same names. An
    /// element of a list is not taken: nothing tells which of the backup's elements is the same thing. Nothing when no
    /// gap could be filled, or either text is not JSON.
    std::optional<std::string> FillFrom(std::string_view text, std::string_view backup) const;

private:
    std::vector<JsonPath> _gaps;
};

}  // namespace Korrin
