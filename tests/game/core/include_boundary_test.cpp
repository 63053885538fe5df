#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game sees the engine and the platform through their own headers only, so that
// its components build and run headless and a phone build swaps services, not game
// code. This follows every header of ours that a game file reaches and fails on the
// first one that names a window, GL, physics, navigation, database or download header.
const std::regex kForeign(R"(^(SDL|GL/|GLES|EGL/|KHR/|bt[A-Z]|Bullet|LinearMath/|Recast|Detour|recastnavigation/|sqlite3|curl/))");
const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");

struct Reach {
    std::map<std::string, std::string> via;  ///< header of ours -> the file that first included it
    std::vector<std::string> foreign;        ///< "chain: <header>"
};

std::string chain(const Reach& r, std::string file) {
    std::string out = file;
    for (auto it = r.via.find(file); it != r.via.end() && !it->second.empty(); it = r.via.find(it->second))
        out = it->second + " -> " + out;
    return out;
}

void walk(const fs::path& root, const std::string& file, Reach& r) {
    std::ifstream in(root / file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string name = m[2];
        if (m[1] == "<") {
            if (std::regex_search(name, kForeign)) r.foreign.push_back(chain(r, file) + ": <" + name + ">");
        } else if (fs::exists(root / name) && !r.via.count(name)) {
            r.via[name] = file;
            walk(root, name, r);
        }
    }
}

TEST(IncludeBoundary, GameCodeReachesNoWindowGlPhysicsNavigationDatabaseOrDownloadHeader) {
    const fs::path root = QS_TEST_SOURCE_DIR;
    Reach r;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string file = fs::relative(e.path(), root).string();
        r.via.emplace(file, "");
        walk(root, file, r);
        ++files;
    }
    ASSERT_GT(files, 0) << "no game sources under " << root;
    for (const auto& f : r.foreign) ADD_FAILURE() << f;
}

// The check itself: a foreign header two of our headers deep is found, with its chain.
TEST(IncludeBoundary, AForeignHeaderDeepDownIsFoundWithItsChain) {
    const fs::path root = fs::temp_directory_path() / "qs-boundary";
    fs::remove_all(root);
    fs::create_directories(root / "engine");
    fs::create_directories(root / "game");
    std::ofstream(root / "game/a.cpp") << "#include \"engine/b.h\"\n#include <vector>\n";
    std::ofstream(root / "engine/b.h") << "#pragma once\n#include \"engine/c.h\"\n";
    std::ofstream(root / "engine/c.h") << "#pragma once\n  #  include <btBulletDynamicsCommon.h>\n";
    Reach r;
    r.via.emplace("game/a.cpp", "");
    walk(root, "game/a.cpp", r);
    fs::remove_all(root);
    ASSERT_EQ(r.foreign.size(), 1u);
    EXPECT_EQ(r.foreign[0], "game/a.cpp -> engine/b.h -> engine/c.h: <btBulletDynamicsCommon.h>");
}

}  // namespace
