/*
 * Turns data paths into paths under one process-wide root and reads the files they name, with a
 * reason in why on every refusal. read_content runs content_file_exists first, so the name and
 * file type are vetted before anything is opened.
 */
#include "engine/core/content_files.h"

#include <filesystem>
#include <fstream>

namespace qs {

namespace {

std::string& root_dir() {
    static std::string r = "content";
    return r;
}

}  // namespace

void set_content_root(std::string root) { root_dir() = std::move(root); }
const std::string& content_root() { return root_dir(); }
std::string content_path(const std::string& relative) {
    if (!relative.empty() && relative[0] == '/') return relative;
    return root_dir() + "/" + relative;
}

bool content_file_exists(const std::string& file, std::string& why) {
    if (file.empty() || file[0] == '/' || file.find('\\') != std::string::npos) {
        why = "content paths are relative to the content folder, and '" + file + "' is not";
        return false;
    }
    // Compares whole segments, so "a/../b" is refused at its second segment while "a..b" passes.
    for (std::size_t start = 0; start <= file.size();) {
        std::size_t end = file.find('/', start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0) {
            why = "content paths stay inside the content folder, and '" + file + "' climbs out of it";
            return false;
        }
        start = end + 1;
    }
    const std::string path = content_path(file);
    // With an error code, a missing file gives false instead of an exception; directories and
    // devices also fail here.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "cannot read the file";
        return false;
    }
    return true;
}

bool read_content(const std::string& file, std::string& out, std::string& why) {
    if (!content_file_exists(file, why)) return false;
    const std::string path = content_path(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read the file";
        return false;
    }
    out.clear();
    char chunk[16384];
    // The last read usually comes up short and fails the stream, so gcount keeps its bytes.
    // Checking the size per chunk bounds memory to one chunk past the limit.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        out.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (out.size() > kMostContentBytes) {
            why = "larger than " + std::to_string(kMostContentBytes / (1024 * 1024)) + " MB: not a file of ours";
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace qs
