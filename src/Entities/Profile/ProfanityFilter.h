#pragma once

#include "Engine/Assets/Asset.h"
#include "Entities/Prelude.h"

namespace Entities {

/// Finds bad words in what a player types, whatever their case and with digits or signs standing in for letters.
class ProfanityFilter final : public Asset {
    REFLECTED(ProfanityFilter);

public:
    bool Contains(std::string_view text) const { return ReplaceAll(text) != text; }
    /// Each bad word becomes asterisks.
    std::string ReplaceAll(std::string_view text) const;

private:
    // In lower case.
    std::vector<std::string> _Anywhere;
    std::vector<std::string> _WholeWords;  ///< Those that are also parts of harmless words.
};

}  // namespace Entities
