#include "tools/validate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/runner.h"
#include "app/script.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "game/hazards/hazard_kinds.h"
#include "game/level/GameManager.h"
#include "game/level/level_checks.h"
#include "game/register.h"
#include "platform/fake_ads.h"
#include "platform/memory_settings_store.h"
#include "platform/recording_url_opener.h"

namespace qs::tools {

namespace fs = std::filesystem;

namespace {

// A world that can hold the game's data without running it.
struct DataWorld {
    platform::MemorySettingsStore settings;
    platform::FakeAds ads{settings};
    platform::RecordingUrlOpener urls;
    World world;
    DataWorld() {
        world.set_service<platform::SettingsStore>(&settings);
        world.set_service<platform::Ads>(&ads);
        world.set_service<platform::UrlOpener>(&urls);
    }
};

void check_tree(const GameObject& o, const std::string& fallback, Report& r) { game::check_level_objects(o, fallback, r.problems); }

// A line about a template that could not be loaded is followed by the template's own
// lines, indented: those are the root cause and come first, each at its own line, as
// the game prints them; the same cause met again by another file is said once.
void add_errors(const LoadErrors& errors, Report& r) {
    const auto& lines = errors.lines;
    auto nested = [](const std::string& l) { return l.rfind("  ", 0) == 0; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (nested(lines[i])) continue;
        for (std::size_t j = i + 1; j < lines.size() && nested(lines[j]); ++j) {
            std::string cause = lines[j].substr(lines[j].find_first_not_of(' '));
            // A file that is not there at all ("x.tpl:0: cannot read") is the outer line.
            if (cause.find(":0: ") != std::string::npos) continue;
            if (std::find(r.problems.begin(), r.problems.end(), cause) == r.problems.end()) r.problems.push_back(cause);
        }
        r.problems.push_back(lines[i]);
    }
}

void check_scene(DataWorld& d, const std::string& file, Report& r) {
    Scene scene(file, -1);
    LoadErrors errors;
    ++r.scenes;
    if (!load_scene_file(d.world, scene, file, &errors)) {
        add_errors(errors, r);
        return;
    }
    // Shipped data agrees with the game's rules: a level is made and tested for them.
    r.problems.insert(r.problems.end(), errors.notes.begin(), errors.notes.end());
    for (const auto& root : scene.roots()) check_tree(*root, file + ":1", r);
}

void check_level(DataWorld& d, const std::string& file, Report& r) {
    LoadErrors errors;
    ++r.levels;
    const GameObject* level = load_template(d.world, file, &errors);
    if (!level) {
        add_errors(errors, r);
        if (errors.lines.empty()) r.problems.push_back(file + ":1: the level could not be loaded");
        return;
    }
    check_tree(*level, file + ":1", r);
}

void check_solution(const std::string& content, const std::string& file, Report& r) {
    ++r.solutions;
    std::vector<std::string> errors;
    auto script = app::load_script(content + "/" + file, errors);
    for (auto& e : errors) {
        // Report it relative to the content folder, as everything else is.
        auto pos = e.find(file);
        r.problems.push_back(pos == std::string::npos ? e : e.substr(pos));
    }
    if (script && std::none_of(script->commands.begin(), script->commands.end(),
                               [](const app::ScriptCommand& c) { return c.verb == "quit"; }))
        r.problems.push_back(file + ":1: a solution ends with a quit command");
}

const game::LevelText* hint_of(const GameObject& o) {
    if (const auto* t = o.get_component<game::LevelText>()) return t;
    for (const auto& ch : o.children())
        if (const auto* t = hint_of(*ch)) return t;
    return nullptr;
}

// The first level in stage order that holds a kind of danger names it in the hint the
// player reads as it starts; said at the hint's line. levels: in stage order. With only
// set, just that level is judged, after the levels before it.
void check_first_hints(DataWorld& d, const std::vector<std::string>& levels, const std::string& only, Report& r) {
    std::set<std::string> seen;
    for (const auto& file : levels) {
        const GameObject* level = load_template(d.world, file);
        if (!level) continue;  // its errors are reported already
        std::string hint, where = file + ":1";
        if (const auto* text = hint_of(*level)) {
            hint = text->TypeTextHere;
            if (!text->origin().empty()) where = text->origin();
        }
        std::transform(hint.begin(), hint.end(), hint.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const auto& k : game::hazards_under(*level).kinds) {
            if (!seen.insert(k).second || (!only.empty() && file != only)) continue;
            const std::string& word = game::find_hazard_kind(k)->hint_word;
            if (hint.find(word) == std::string::npos)
                r.problems.push_back(where + ": the first level with a " + k + " must name it in its hint (\"" + word +
                                     "\"), so the player knows what it is");
        }
        if (file == only) return;
    }
}

// The stages' level files (levels/LNN.level, as the gameplay scene places them), in
// stage order.
std::vector<std::string> stage_files(const std::string& content_dir) {
    std::vector<std::string> files;
    if (fs::is_directory(content_dir + "/levels"))
        for (const auto& e : fs::directory_iterator(content_dir + "/levels")) {
            const std::string stem = e.path().stem().string();
            if (e.path().extension() == ".level" && stem.size() == 3 && stem[0] == 'L' &&
                std::isdigit(static_cast<unsigned char>(stem[1])) && std::isdigit(static_cast<unsigned char>(stem[2])))
                files.push_back("levels/" + e.path().filename().string());
        }
    std::sort(files.begin(), files.end());
    return files;
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Report validate_content(const std::string& content_dir) {
    Log::set_echo(false);
    set_content_root(content_dir);
    game::register_game_components();
    Report r;
    for (const auto& clash : ComponentRegistry::get().conflicts()) r.problems.push_back("game:0: " + clash);
    DataWorld d;

    // The build's scenes.
    std::vector<app::BuildListEntry> entries;
    std::vector<std::string> list_errors;
    if (!app::read_build_list(content_dir + "/build.list", entries, list_errors))
        r.problems.push_back("build.list:0: cannot read the list of scenes");
    r.problems.insert(r.problems.end(), list_errors.begin(), list_errors.end());
    std::vector<int> indices;
    for (const auto& e : entries) {
        if (std::find(indices.begin(), indices.end(), e.index) != indices.end())
            r.problems.push_back("build.list:" + std::to_string(e.line) + ": build index " + std::to_string(e.index) +
                                 " is used twice");
        indices.push_back(e.index);
        check_scene(d, e.file, r);
    }
    for (int needed : {0, 1})
        if (std::find(indices.begin(), indices.end(), needed) == indices.end())
            r.problems.push_back("build.list:1: no scene at build index " + std::to_string(needed));

    // Every level, and the solution beside it.
    std::vector<std::string> levels;
    if (fs::is_directory(content_dir + "/levels"))
        for (const auto& e : fs::directory_iterator(content_dir + "/levels")) levels.push_back(e.path().filename().string());
    std::sort(levels.begin(), levels.end());
    for (const auto& name : levels) {
        std::string file = "levels/" + name;
        if (ends_with(name, ".level")) {
            check_level(d, file, r);
            std::string solution = file.substr(0, file.size() - 6) + ".solution";
            if (!fs::exists(content_dir + "/" + solution))
                r.problems.push_back(file + ":1: the level has no solution script (" + solution + ")");
        } else if (ends_with(name, ".solution")) {
            check_solution(content_dir, file, r);
        }
    }
    check_first_hints(d, stage_files(content_dir), "", r);
    return r;
}

// A file named by an absolute path inside the content folder is that folder's file.
std::string content_relative(const std::string& content_dir, const std::string& file) {
    const fs::path path(file);
    if (!path.is_absolute()) return file;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(content_dir, ec), ec);
    const fs::path inside = fs::weakly_canonical(path, ec).lexically_relative(root);
    if (ec || inside.empty() || *inside.begin() == "..") return file;  // outside: refused as it stands
    return inside.generic_string();
}

Report validate_file(const std::string& content_dir, const std::string& named) {
    const std::string file = content_relative(content_dir, named);
    Log::set_echo(false);
    set_content_root(content_dir);
    game::register_game_components();
    Report r;
    DataWorld d;
    if (ends_with(file, ".level")) {
        check_level(d, file, r);
        const auto stages = stage_files(content_dir);
        if (r.ok() && std::find(stages.begin(), stages.end(), file) != stages.end()) check_first_hints(d, stages, file, r);
    }
    else if (ends_with(file, ".solution")) check_solution(content_dir, file, r);
    else check_scene(d, file, r);
    return r;
}

}  // namespace qs::tools
