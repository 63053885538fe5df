#pragma once
// Addresses of the game's own demo files, "content:promotion/file.txt?dl=1": they name
// plain file names under the bundle folder (no "..", no absolute paths) and never reach
// the network. Apart from any download client, so that the game can tell them from
// network addresses on a platform whose client is not curl's.

#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace qs::platform {

bool is_bundled_url(std::string_view url);
// The file a "content:" address names under root, or nothing when the address is not
// one or names something outside root.
std::optional<std::string> bundled_file_path(std::string_view root, std::string_view url);
// The answer to a GET of a "content:" address, as a download of at most cap bytes
// would give it: 200 with the file, 404 when there is none, a failure when too long.
HttpResult read_bundled(std::string_view root, std::string_view url, std::size_t cap);

}  // namespace qs::platform
