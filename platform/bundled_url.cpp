/*
 * Turns a "content:" address into a path under the bundle folder and reads that file into a result
 * shaped like a download's. The path is built one checked part at a time, so a single bad part
 * refuses the whole address, and the reader reports that as 404, just like a missing file.
 */
#include "platform/bundled_url.h"

#include <algorithm>
#include <fstream>

namespace qs::platform {

namespace {

constexpr std::string_view kBundledScheme = "content:";

// The short list of characters also shuts out backslashes, colons and percent signs, so no part
// can hold a separator, a drive letter or an escape.
bool plain_name(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace

bool is_bundled_url(std::string_view url) { return url.substr(0, kBundledScheme.size()) == kBundledScheme; }

std::optional<std::string> bundled_file_path(std::string_view root, std::string_view url) {
    // An empty root must stop here: the first '/' added below would otherwise make the path
    // absolute.
    if (root.empty() || !is_bundled_url(url)) return std::nullopt;
    std::string_view rest = url.substr(kBundledScheme.size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path(root);
    std::size_t start = 0;
    do {
        std::size_t slash = rest.find('/', start);
        std::string_view part = rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!plain_name(part)) return std::nullopt;
        path += '/';
        path += part;
        // Without another slash, start moves past the end and the loop stops. After a trailing
        // slash, as in "a/", start equals the size, so one more round sees an empty part and
        // refuses it.
        start = slash == std::string_view::npos ? rest.size() + 1 : slash + 1;
    } while (start <= rest.size());
    return path;
}

HttpResult read_bundled(std::string_view root, std::string_view url, std::size_t cap) {
    HttpResult r;
    std::optional<std::string> path = bundled_file_path(root, url);
    std::ifstream in;
    if (path) in.open(*path, std::ios::binary);
    if (!path || !in) {
        r.status = 404;
        r.error = "no such file among the game's own";
        return r;
    }
    // Read one byte past the cap, so a file of exactly the cap still passes.
    r.body.resize(cap + 1);
    // A file shorter than the buffer sets the stream's fail state, so the byte count decides, not
    // the stream. With a cap of 4, 5 bytes are asked for: a count of 4 passes and 5 is too long.
    in.read(r.body.data(), static_cast<std::streamsize>(r.body.size()));
    r.body.resize(static_cast<std::size_t>(in.gcount()));
    if (r.body.size() > cap) {
        r.error = over_cap_error(cap);
    } else {
        r.ok = true;
        r.status = 200;
    }
    return r;
}

}  // namespace qs::platform
