#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A link's parameters, by name, in the order in which the link gave them. "act" names the action.
using DeepLinkData = OrderedMap<std::string, std::string>;

/// The game's app links: `lanternkeep://open?act=Shop&section=Gems`. Host and path say nothing; the query is the
/// parameter map, with `%XX` escapes and `+` for a space.
namespace DeepLinkUrl {

constexpr std::string_view SCHEME = "lanternkeep";

/// Nothing for a link that is not one of ours or is malformed, with the reason in `reason`.
std::optional<DeepLinkData> TryParse(std::string_view url, std::string* reason = nullptr);

}  // namespace DeepLinkUrl

}  // namespace Korrin
