#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

/// Query strings. Keys and values are escaped and unescaped, so that no value can add a parameter.
namespace Korrin::UriUtils {

using Parameters = OrderedMap<std::string, std::string>;

/// Reads what follows the first "?", or else the whole text. A repeated key is stored as "id2", "id3" and so on.
Parameters DecodeParameters(std::string_view query);
/// "url?a=1&b=2", or without a url the query alone.
std::string Encode(const Parameters& parameters, std::string_view url = {});

}  // namespace Korrin::UriUtils
