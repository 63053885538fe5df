#pragma once
// Percent-encoding for pieces of an address that come from downloaded data (a
// package name in a store link, say): everything but letters, digits and "-._~"
// becomes %XX, so a piece can neither end the query nor smuggle in a new one.

#include <string>
#include <string_view>

namespace qs::platform {

std::string percent_encode(std::string_view text);

}  // namespace qs::platform
