#include "game/level/level_file.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/level/GameComplete.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"

namespace qs::game {

namespace {

constexpr float kWallHeight = 2.0f;
constexpr float kFloorThickness = 0.2f;
constexpr float kRailHeight = 0.6f;

struct Header {
    std::string title;
    std::string hint;
    float cell = 2;
    float facing = 0;
};

struct Plan {
    std::vector<std::string> rows;
    int first_line = 0;  ///< file line of the first map row
};

class LevelParser {
public:
    LevelParser(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

    void error(int line, const std::string& m) { errors_.lines.push_back(file_ + ":" + std::to_string(line) + ": " + m); }

    // Splits the text into header, plan and the scene text after the plan.
    bool split(const std::string& text, Header& h, Plan& plan, std::string& rest, int& rest_line) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        enum { header, map, after } where = header;
        bool saw_map = false, saw_level = false;
        std::ostringstream tail;
        while (std::getline(in, line)) {
            ++n;
            if (where == after) {
                tail << line << '\n';
                continue;
            }
            if (where == map) {
                if (trim(line) == "end") {
                    where = after;
                    rest_line = n + 1;
                    continue;
                }
                while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
                plan.rows.push_back(line);
                continue;
            }
            std::string t = strip_comment(line);
            if (t.empty()) continue;
            std::istringstream words(t);
            std::string key;
            words >> key;
            if (key == "map") {
                where = map;
                saw_map = true;
                plan.first_line = n + 1;
            } else if (key == "level") {
                saw_level = true;
                if (!quoted(words, h.title)) error(n, "level needs its title in quotes");
            } else if (key == "hint") {
                if (!quoted(words, h.hint)) error(n, "hint needs its text in quotes");
            } else if (key == "cell" || key == "facing") {
                float v;
                if (!(words >> v) || (key == "cell" && v <= 0)) {
                    error(n, key + " needs a " + (key == "cell" ? "positive " : "") + "number");
                    continue;
                }
                (key == "cell" ? h.cell : h.facing) = v;
            } else {
                error(n, "unknown line '" + key + "' (expected level, hint, cell, facing or map)");
            }
        }
        if (!saw_level) error(1, "a level file starts with: level \"Title\"");
        if (!saw_map) error(n, "the level has no map ... end");
        else if (where == map) error(n, "the map has no 'end' line");
        rest = tail.str();
        return errors_.lines.empty();
    }

private:
    static std::string trim(const std::string& s) {
        auto b = s.find_first_not_of(" \t\r");
        if (b == std::string::npos) return {};
        auto e = s.find_last_not_of(" \t\r");
        return s.substr(b, e - b + 1);
    }
    static std::string strip_comment(const std::string& s) {
        bool in_string = false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '"') in_string = !in_string;
            if (s[i] == '#' && !in_string) return trim(s.substr(0, i));
        }
        return trim(s);
    }
    static bool quoted(std::istringstream& words, std::string& out) {
        std::string rest;
        std::getline(words, rest);
        auto a = rest.find('"');
        auto b = rest.rfind('"');
        if (a == std::string::npos || b == a) return false;
        out = rest.substr(a + 1, b - a - 1);
        return true;
    }
    const std::string& file_;
    LoadErrors& errors_;
};

// Builds objects with components in code, the way a scene file would.
class LevelBuilder {
public:
    LevelBuilder(World& world, const Header& h) : world_(world), h_(h) {}

    Vec3 cell_centre(int col, int row) const { return {static_cast<float>(col) * h_.cell, 0, -static_cast<float>(row) * h_.cell}; }

    GameObject& child(GameObject& parent, const std::string& name, Vec3 local) {
        auto o = world_.create_detached(name);
        o->set_local_position(local);
        GameObject& ref = *o;
        parent.add_child_detached(std::move(o));
        return ref;
    }

    // A solid or trigger box with its look.
    GameObject& box(GameObject& parent, const std::string& name, Vec3 centre, Vec3 size, bool trigger,
                    const std::string& material, Color color) {
        GameObject& o = child(parent, name, centre);
        auto& c = o.add_component<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        auto& r = o.add_component<MeshRenderer>();
        r.mesh = MeshShape::box;
        r.size = size;
        if (!material.empty()) r.material = {material};
        else r.set_color(color);
        return o;
    }

    World& world_;
    const Header& h_;
};

}  // namespace

std::unique_ptr<GameObject> load_level(World& world, const std::string& text, const std::string& file, LoadErrors& errors) {
    LevelParser parser(file, errors);
    Header h;
    Plan plan;
    std::string rest;
    int rest_line = 1;
    if (!parser.split(text, h, plan, rest, rest_line)) return nullptr;

    // Read the plan: where everything stands.
    struct Cell {
        int col, row;
    };
    std::vector<Cell> starts, exits;
    std::map<char, std::vector<Cell>> markers;
    const std::string known = "#.SEXKB ";
    for (int r = 0; r < static_cast<int>(plan.rows.size()); ++r) {
        const std::string& row = plan.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            char ch = row[static_cast<std::size_t>(c)];
            if (ch == 'S') starts.push_back({c, r});
            else if (ch == 'E') exits.push_back({c, r});
            else if (ch >= 'a' && ch <= 'z') markers[ch].push_back({c, r});
            else if (known.find(ch) == std::string::npos)
                parser.error(plan.first_line + r, std::string("unknown map letter '") + ch + "'");
        }
    }
    if (starts.size() != 1) parser.error(plan.first_line, "the map needs exactly one start S, it has " + std::to_string(starts.size()));
    if (exits.size() != 1) parser.error(plan.first_line, "the map needs exactly one exit E, it has " + std::to_string(exits.size()));
    for (const auto& [letter, cells] : markers)
        if (cells.size() > 1)
            parser.error(plan.first_line + cells[1].row, std::string("marker '") + letter + "' stands on the map more than once");
    if (!errors.lines.empty()) return nullptr;

    LevelBuilder b(world, h);
    auto root = world.create_detached(h.title.empty() ? "Level" : h.title);
    root->add_component<LevelsPositionsHandler>();
    // The navigation mesh is built from this level's floors and walls when it is set up.
    root->add_component<NavMeshBuilder>();

    // The start marker must be the first child: the level tells the manager about it.
    GameObject& start = b.child(*root, "Start", b.cell_centre(starts[0].col, starts[0].row));
    start.set_local_euler_angles({0, h.facing, 0});

    GameObject& floors = b.child(*root, "Floor", {});
    GameObject& walls = b.child(*root, "Walls", {});
    GameObject& rails = b.child(*root, "Boundaries", {});
    GameObject& zones = b.child(*root, "Hazards", {});
    const float cell = h.cell;
    auto is_floor = [](char ch) { return ch != '#' && ch != ' ' && ch != 'B'; };
    for (int r = 0; r < static_cast<int>(plan.rows.size()); ++r) {
        const std::string& row = plan.rows[static_cast<std::size_t>(r)];
        // Runs of the same kind along a row become one box: fewer bodies, one nav piece.
        for (int c = 0; c < static_cast<int>(row.size());) {
            char ch = row[static_cast<std::size_t>(c)];
            auto same = [&](char other) {
                if (ch == '#' || ch == 'B') return other == ch;
                return is_floor(ch) && is_floor(other);
            };
            int end = c;
            while (end < static_cast<int>(row.size()) && same(row[static_cast<std::size_t>(end)])) ++end;
            if (ch == ' ') {
                c = std::max(end, c + 1);
                continue;
            }
            int n = end - c;
            Vec3 a = b.cell_centre(c, r);
            Vec3 centre{a.x + (static_cast<float>(n) - 1) * cell / 2, 0, a.z};
            std::string name = std::to_string(r) + "_" + std::to_string(c);
            // Guards walk the floors and go round walls and rails: each box says which it is.
            if (ch == '#') {
                b.box(walls, "Wall " + name, {centre.x, kWallHeight / 2, centre.z},
                      {static_cast<float>(n) * cell, kWallHeight, cell}, false, "Level", {})
                    .add_component<NavMeshSource>()
                    .kind = NavMeshSource::Kind::obstacle;
            } else if (ch == 'B') {
                GameObject& rail = b.box(rails, "Boundary " + name, {centre.x, kRailHeight / 2, centre.z},
                                         {static_cast<float>(n) * cell, kRailHeight, cell}, false, "",
                                         {0.85f, 0.75f, 0.2f, 1});
                rail.set_tag(tags::Boundary);
                rail.add_component<NavMeshSource>().kind = NavMeshSource::Kind::obstacle;
            } else {
                b.box(floors, "Floor " + name, {centre.x, -kFloorThickness / 2, centre.z},
                      {static_cast<float>(n) * cell, kFloorThickness, cell}, false, "", {0.70f, 0.74f, 0.78f, 1})
                    .add_component<NavMeshSource>()
                    .kind = NavMeshSource::Kind::walkable;
            }
            c = end;
        }
        // Deadly floors, one volume a cell, so a designer can draw any shape.
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            char ch = row[static_cast<std::size_t>(c)];
            if (ch != 'X' && ch != 'K') continue;
            Vec3 at = b.cell_centre(c, r);
            bool blast = ch == 'K';
            GameObject& z = b.box(zones, std::string(blast ? "Trap " : "Electric ") + std::to_string(r) + "_" + std::to_string(c),
                                  {at.x, 0.5f, at.z}, {cell * 0.9f, 1.0f, cell * 0.9f}, true, "",
                                  blast ? Color{0.8f, 0.2f, 0.15f, 0.8f} : Color{0.2f, 0.6f, 1.0f, 0.8f});
            z.get_component<MeshRenderer>()->size = {cell * 0.9f, 0.05f, cell * 0.9f};
            z.get_component<MeshRenderer>()->offset = {0, -0.47f, 0};
            z.add_component<GameOver>().simpleDeathOfPlayer = blast;
        }
    }

    // The exit, with its celebration pieces.
    Vec3 e = b.cell_centre(exits[0].col, exits[0].row);
    GameObject& exit = b.box(*root, "Exit", {e.x, 1, e.z}, {cell * 0.8f, 2, cell * 0.8f}, true, "", {0.2f, 0.9f, 0.35f, 0.6f});
    exit.get_component<MeshRenderer>()->size = {cell * 0.8f, 0.06f, cell * 0.8f};
    exit.get_component<MeshRenderer>()->offset = {0, -0.97f, 0};
    // A column of light over the exit: walls on the camera's side would hide a plate on
    // the floor, and the player must always see where to go.
    GameObject& beacon = b.child(exit, "Beacon", {0, 0.5f, 0});
    auto& glow = beacon.add_component<MeshRenderer>();
    glow.mesh = MeshShape::cylinder;
    glow.size = {cell * 0.7f, 3.0f, cell * 0.7f};
    glow.set_color({0.3f, 1.0f, 0.45f, 0.28f});
    glow.cast_shadows = false;
    auto& win = exit.add_component<GameComplete>();
    GameObject& cam = b.child(exit, "ExitCamera", {0, 5, -6});
    cam.set_active(false);
    GameObject& run = b.child(exit, "SlowRun", {0, -1, 0});
    run.add_component<FigureRenderer>();
    run.set_active(false);
    GameObject& pose = b.child(exit, "WinPose", {0, -1, 0});
    pose.add_component<FigureRenderer>().body = {0.95f, 0.75f, 0.2f, 1};
    pose.set_active(false);
    GameObject& party = b.child(exit, "Celebration", {0, 0.5f, 0});
    auto& ps = party.add_component<ParticleSystem>();
    ps.kind = ParticleKind::sparks;
    ps.loop = true;
    ps.color = {1, 0.85f, 0.2f, 1};
    party.set_active(false);
    win.PlayerExitCamera = cam;
    win.playerInSlowRunningMotion = run;
    win.GameWinPose = pose;
    win.ShurliyaanParticle = party;

    if (!h.hint.empty()) {
        GameObject& help = b.child(*root, "StartHelp", {});
        help.set_active(false);
        auto& rt = help.add_component<RectTransform>();
        rt.anchor = {0.5f, 0.22f};
        rt.size = {640, 60};
        help.add_component<Image>().color = {0, 0, 0, 0.55f};
        GameObject& label = b.child(help, "Text", {});
        label.add_component<RectTransform>().size = {0, 0};
        auto& t = label.add_component<Text>();
        t.fontSize = 26;
        auto& lt = root->add_component<LevelText>();
        lt.LevStartHelp = help;
        lt.TypeTextHere = h.hint;
        lt.LevStartText = t;
    }

    // Further objects, in the scene format, placed on the plan's letters.
    if (rest.find_first_not_of(" \t\r\n") != std::string::npos) {
        BuildHooks hooks;
        hooks.extra_roots.push_back(root.get());
        hooks.cell = [&](const std::string& letter, Vec3& at) {
            if (letter.size() != 1) return false;
            auto it = markers.find(letter[0]);
            if (it == markers.end()) return false;
            at = b.cell_centre(it->second[0].col, it->second[0].row);
            return true;
        };
        // Pad so errors carry the file's own line numbers.
        std::string padded(static_cast<std::size_t>(rest_line - 1), '\n');
        padded += rest;
        std::vector<std::unique_ptr<GameObject>> extras;
        if (!build_objects_from_text(world, padded, file, hooks, &errors, extras)) return nullptr;
        for (auto& x : extras) root->add_child_detached(std::move(x));
    }
    return root;
}

void register_level_loader() { register_template_loader(".level", &load_level); }

}  // namespace qs::game
