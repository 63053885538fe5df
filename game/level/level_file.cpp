/*
 * Turns the text of a level file into a tree of game objects. LevelParser cuts the text into a
 * header, a character map and the lines after it; Layout then sorts the map's letters into cells,
 * and LevelBuilder copies templates onto those cells. Objects that later lines may refer to are
 * entered in one LevelNames as they are built, so scene blocks and link lines come last. Problems
 * gather in a shared LoadErrors, and load_level gives up between stages once that list holds
 * anything, which lets each stage rely on what the one before it checked. The remaining functions
 * read an outline without building, load from disk with the validator's checks, and put a level
 * into a scene's slots.
 */
#include "game/level/level_file.h"
#include "game/level/LevelTitle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/input/camera_watch.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/widgets.h"
#include "game/level/GameManager.h"
#include "game/level/level_checks.h"
#include "game/level/level_links.h"

namespace qs::game {

namespace {

// What the built-in letters stand for. Runs of one letter along a row become one piece:
// fewer bodies, one navigation piece each.
struct Builtin {
    char letter;
    const char* what;      ///< for messages
    const char* tpl;       ///< drawn for a cell a metre square
    const char* group;     ///< the level's child that holds them; null: the level itself
    const char* name;      ///< pieces are named "<name> <row>_<column>"
    bool run;              ///< one piece per run of the letter along a row, else one per cell
};
// A group named here must be one that build_plan creates, because it looks the group up and
// dereferences the result. A piece without a group goes straight under the level's root and is
// named without its cell, so it suits only a letter that stands on the map once, as Layout::read
// demands of E.
constexpr std::array<Builtin, 5> kBuiltins{{
    {'#', "wall", "templates/Wall.tpl", "Walls", "Wall", true},
    {'B', "boundary rail", "templates/Boundary.tpl", "Boundaries", "Boundary", true},
    {'X', "live floor", "templates/LiveFloor.tpl", "Hazards", "Electric", false},
    {'K', "blast trap", "templates/BlastTrap.tpl", "Hazards", "Trap", false},
    {'E', "exit", "templates/Exit.tpl", nullptr, "Exit", false},
}};
// A plan of at most this many rows and columns, cells from a hand's breadth to a room:
// the largest level spans a kilometre, which the navigation mesh and the physics still
// take in a few frames.
constexpr std::size_t kMostMapSide = 100;
constexpr double kLeastCell = 0.25, kMostCell = 10;  ///< [Unit: m]
constexpr const char* kFloorTemplate = "templates/Floor.tpl";
constexpr const char* kHintTemplate = "templates/HintPanel.tpl";

const Builtin* builtin(char c) {
    for (const auto& b : kBuiltins)
        if (b.letter == c) return &b;
    return nullptr;
}
// Letters a legend line may not take. The cast is needed because std::isdigit is undefined for a
// negative char, which a non-ASCII byte in the file can be.
bool is_reserved(char c) { return builtin(c) || c == '.' || c == 'S' || c == ' ' || std::isdigit(static_cast<unsigned char>(c)); }
// Expects a letter that is_reserved accepts. The last return is meant for digits; a space never
// gets here, since the legend letter is read with >>, which skips blanks.
const char* reserved_what(char c) {
    if (const Builtin* b = builtin(c)) return b->what;
    if (c == '.') return "floor";
    if (c == 'S') return "the start";
    return "a point";
}

// One legend line. load_legend_templates fills proto; for a letter that marks points it stays
// null, and place_points_and_legend chooses between a copy and a bare point by that.
struct Legend {
    char letter = 0;
    std::string tpl;  ///< empty: the letter marks points
    int line = 0;
    const GameObject* proto = nullptr;
};

// What stands before the map. The defaults hold for lines the file leaves out, and a repeated line
// other than legend replaces the earlier value.
struct Header {
    std::string title;
    std::string hint;
    int hint_line = 1;
    std::string teaches, combines;
    bool no_danger = false;
    float cell = 2;
    float facing = 0;
    std::vector<Legend> legend;
    // The pointer leads into the legend vector, so it must not be kept across another push_back.
    const Legend* find(char c) const {
        for (const auto& l : legend)
            if (l.letter == c) return &l;
        return nullptr;
    }
};

// Rows may differ in length; a short row simply has no cells further right. A row is dropped only
// together with an error, so in a plan that passed split, row r is always file line first_line +
// r.
struct Plan {
    std::vector<std::string> rows;
    int first_line = 0;  ///< file line of the first map row
};

struct Line {
    int number;
    std::string text;
};

// Counts '\r' as blank, so files with Windows line endings read the same.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
// A '#' inside quotes is text: `hint "Door #2" # note` becomes `hint "Door #2"`. Map rows must not
// go through here, since '#' is a wall there.
std::string strip_comment(const std::string& s) {
    bool in_string = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') in_string = !in_string;
        if (s[i] == '#' && !in_string) return trim(s.substr(0, i));
    }
    return trim(s);
}
// A number and nothing after it ("2", "0.5", "-90"); "nan", "inf" and "2m" are not.
bool number(std::istringstream& words, double& out) {
    std::string word, rest;
    // The second read must fail: if it succeeds, something follows the number and the line is
    // refused.
    if (!(words >> word) || (words >> rest)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
// Stream output drops trailing zeros, so the limits read "0.25" and "10" in messages, where
// std::to_string would give "0.250000".
std::string number_text(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
}
// Takes what lies between the first and the last quote, so quotes inside the text are kept. An
// empty pair gives an empty text and counts as success; a single quote fails, because both
// searches find the same one.
bool quoted(std::istringstream& words, std::string& out) {
    std::string rest;
    std::getline(words, rest);
    auto a = rest.find('"');
    auto b = rest.rfind('"');
    if (a == std::string::npos || b == a) return false;
    out = rest.substr(a + 1, b - a - 1);
    return true;
}

// Reads the text and words its problems as "file:line: message". It keeps references to the file
// name and the error list, so both must outlive it.
class LevelParser {
public:
    LevelParser(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

    void error(int line, const std::string& m) { errors_.lines.push_back(file_ + ":" + std::to_string(line) + ": " + m); }

    // Splits the text into header, plan and the lines after the plan.
    bool split(const std::string& text, Header& h, Plan& plan, std::vector<Line>& after) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        enum { header, map, tail } where = header;
        bool saw_map = false, saw_level = false;
        while (std::getline(in, line)) {
            ++n;
            // Lines after the map are kept raw with their numbers; split_tail sorts them later and
            // needs the original text.
            if (where == tail) {
                after.push_back({n, line});
                continue;
            }
            if (where == map) {
                if (trim(line) == "end") {
                    where = tail;
                    continue;
                }
                while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
                // Measured after the blanks at the end are cut, so padding does not count: 100
                // cells pass, 101 are reported. Blanks at the front stay, because they are void
                // cells that set the columns of the rest.
                if (line.size() > kMostMapSide)
                    error(n, "a map row holds at most " + std::to_string(kMostMapSide) + " cells, this one has " +
                                 std::to_string(line.size()));
                else if (plan.rows.size() == kMostMapSide)
                    error(n, "a map has at most " + std::to_string(kMostMapSide) + " rows");
                else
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
                // Set even when the title is malformed, so that one mistake is not also reported
                // as a missing level line.
                saw_level = true;
                if (!quoted(words, h.title)) error(n, "level needs its title in quotes");
            } else if (key == "hint") {
                if (!quoted(words, h.hint)) error(n, "hint needs its text in quotes");
                h.hint_line = n;
            } else if (key == "teaches" || key == "combines") {
                if (!quoted(words, key == "teaches" ? h.teaches : h.combines)) error(n, key + " needs its text in quotes");
            } else if (key == "danger") {
                std::string what, rest;
                if (!(words >> what) || what != "none" || (words >> rest))
                    error(n, "the only danger line is 'danger none', for a level that teaches a move with no danger in it");
                h.no_danger = true;
            } else if (key == "cell" || key == "facing") {
                const bool cell = key == "cell";
                const double lo = cell ? kLeastCell : -360, hi = cell ? kMostCell : 360;
                double v;
                // Both limits are allowed values. v is looked at only after number succeeded, as
                // it has no value of its own before that.
                if (!number(words, v) || !(v >= lo && v <= hi)) {
                    error(n, key + (cell ? " needs a number of metres from " : " needs a number of degrees from ") +
                                 number_text(lo) + " to " + number_text(hi));
                    continue;
                }
                (cell ? h.cell : h.facing) = static_cast<float>(v);
            } else if (key == "legend") {
                legend(words, n, h);
            } else {
                error(n, "unknown line '" + key + "' (expected level, hint, teaches, combines, danger, cell, facing, legend or map)");
            }
        }
        // A missing line has no place to point to, so this is reported at the first line, and a
        // missing map at the last one read.
        if (!saw_level) error(1, "a level file starts with: level \"Title\"");
        if (!saw_map) error(n, "the level has no map ... end");
        else if (where == map) error(n, "the map has no 'end' line");
        // Looks at the whole list, including anything in it before the call, so callers must start
        // with an empty one.
        return errors_.lines.empty();
    }

private:
    // legend g = "templates/Guard.tpl"   or   legend w = point
    void legend(std::istringstream& words, int n, Header& h) {
        // Splitting at blanks makes the spaces around '=' part of the syntax: `g = "a.tpl"` gives
        // "g" and "=", while `g="a.tpl"` arrives as one word and is refused.
        std::string letter, eq;
        words >> letter >> eq;
        Legend l;
        l.line = n;
        bool ok = letter.size() == 1 && eq == "=";
        if (ok) {
            std::string rest;
            std::getline(words, rest);
            rest = trim(rest);
            // Nothing to do for a point: the empty tpl is what marks it. The next test asks for
            // more than two characters, so an empty pair of quotes cannot pass for a template and
            // turn into a point by accident.
            if (rest == "point") {
            } else if (rest.size() > 2 && rest.front() == '"' && rest.back() == '"') {
                l.tpl = rest.substr(1, rest.size() - 2);
            } else {
                ok = false;
            }
        }
        if (!ok) {
            error(n, "a legend line reads: legend g = \"templates/Guard.tpl\" (or: legend w = point)");
            return;
        }
        l.letter = letter[0];
        if (is_reserved(l.letter)) {
            error(n, "'" + letter + "' already stands for " + reserved_what(l.letter) + ": give the legend another letter");
            return;
        }
        if (const Legend* before = h.find(l.letter)) {
            error(n, "letter '" + letter + "' is in the legend twice (first at line " + std::to_string(before->line) + ")");
            return;
        }
        h.legend.push_back(std::move(l));
    }

    const std::string& file_;
    LoadErrors& errors_;
};

// Columns count to the right and rows downwards, both from 0.
struct Cell {
    int col, row;
};

// Where everything stands on the plan.
struct Layout {
    std::vector<Cell> starts, exits;
    std::map<char, std::vector<Cell>> markers;  ///< lowercase letters outside the legend
    std::map<char, std::vector<Cell>> points;   ///< digits
    std::map<char, std::vector<Cell>> legend;   ///< in reading order

    // The order of the tests decides what a letter means. S and E come first, and the legend comes
    // before the lowercase markers: with `legend g = ...` every g is an object, while an h outside
    // the legend is a marker for scene blocks. Uppercase letters have no such fallback and are
    // reported unless built in or in the legend. Walls, rails, floor, void and the hazards need no
    // entry, as build_plan reads them from the rows.
    void read(const Header& h, const Plan& plan, LevelParser& parser) {
        for (int r = 0; r < static_cast<int>(plan.rows.size()); ++r) {
            const std::string& row = plan.rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                char ch = row[static_cast<std::size_t>(c)];
                if (ch == 'S') starts.push_back({c, r});
                else if (ch == 'E') exits.push_back({c, r});
                else if (h.find(ch)) legend[ch].push_back({c, r});
                else if (std::isdigit(static_cast<unsigned char>(ch))) points[ch].push_back({c, r});
                else if (ch >= 'a' && ch <= 'z') markers[ch].push_back({c, r});
                else if (!is_reserved(ch))
                    parser.error(plan.first_line + r, std::string("unknown map letter '") + ch + "'");
            }
        }
        // load_level takes starts[0] without looking, which this check makes valid.
        if (starts.size() != 1)
            parser.error(plan.first_line, "the map needs exactly one start S, it has " + std::to_string(starts.size()));
        if (exits.size() != 1)
            parser.error(plan.first_line, "the map needs exactly one exit E, it has " + std::to_string(exits.size()));
        // Cells were gathered in reading order, so cells[1] is the first repeat and the message
        // points at its row. Markers and digits must be unique because each stands for a single
        // place.
        for (const auto& [letter, cells] : markers)
            if (cells.size() > 1)
                parser.error(plan.first_line + cells[1].row, std::string("marker '") + letter + "' stands on the map more than once");
        for (const auto& [digit, cells] : points)
            if (cells.size() > 1)
                parser.error(plan.first_line + cells[1].row, std::string("point '") + digit + "' stands on the map more than once");
        // Besides catching leftovers, this guarantees that place_points_and_legend finds an entry
        // for every legend letter.
        for (const auto& l : h.legend)
            if (!legend.count(l.letter))
                parser.error(l.line, std::string("legend letter '") + l.letter + "' stands nowhere on the map");
    }
};

// Copies templates onto the plan.
class LevelBuilder {
public:
    LevelBuilder(World& world, const Header& h, const std::string& file, LoadErrors& errors)
        : world_(world), h_(h), file_(file), errors_(errors) {}

    // The origin is the centre of the top left cell, not its corner, and rows run towards negative
    // z. With 2 m cells, column 3 of row 2 is at (6, 0, -4).
    Vec3 cell_centre(int col, int row) const { return {static_cast<float>(col) * h_.cell, 0, -static_cast<float>(row) * h_.cell}; }

    GameObject& child(GameObject& parent, const std::string& name, Vec3 local) {
        auto o = world_.create_detached(name);
        o->set_local_position(local);
        // Taken before the move, since the parent owns the object afterwards and o is empty.
        GameObject& ref = *o;
        parent.add_child_detached(std::move(o));
        return ref;
    }

    // The prototype of a built-in template; reported at line when it cannot be loaded.
    const GameObject* proto(const std::string& tpl, int line, const char* what) {
        // The template's own problems go to a separate list first, so they can follow, indented,
        // the line that says where the level asked for it.
        LoadErrors sub;
        const GameObject* p = load_template(world_, tpl, &sub);
        if (!p) {
            error(line, std::string("the ") + what + " template '" + tpl + "' could not be loaded");
            for (auto& l : sub.lines) errors_.lines.push_back("  " + l);
        }
        return p;
    }

    // A copy of proto standing on the cells' centre (x, z), keeping its own height;
    // stretch scales the template's one-metre footprint.
    GameObject& place(GameObject& parent, const GameObject& proto, const std::string& name, Vec3 centre, float sx, float sz) {
        auto o = world_.clone_detached(proto);
        o->set_name(name);
        Vec3 own = o->local_position();
        // The template's offset from its centre grows with the footprint, while its height is
        // kept: with x 0.5 and a stretch of 6 the piece stands 3 m from the centre.
        o->set_local_position({centre.x + own.x * sx, own.y, centre.z + own.z * sz});
        if (sx != 1 || sz != 1) stretch(*o, sx, sz);
        GameObject& ref = *o;
        parent.add_child_detached(std::move(o));
        return ref;
    }

    void error(int line, const std::string& m) { errors_.lines.push_back(file_ + ":" + std::to_string(line) + ": " + m); }

private:
    // Widens the shapes themselves, and only box colliders and mesh renderers; a template shape of
    // another kind keeps its size. Three wall cells of 2 m give sx 6 and sz 2, so a box of 1 by 1
    // on the ground becomes 6 by 2 at the same height.
    static void stretch(GameObject& o, float sx, float sz) {
        for (const auto& c : o.components()) {
            if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
                box->size = {box->size.x * sx, box->size.y, box->size.z * sz};
                box->center = {box->center.x * sx, box->center.y, box->center.z * sz};
            } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) {
                mesh->size = {mesh->size.x * sx, mesh->size.y, mesh->size.z * sz};
                mesh->offset = {mesh->offset.x * sx, mesh->offset.y, mesh->offset.z * sz};
            }
        }
        // Children keep their places (a camera, a pose); only their shapes widen.
        for (const auto& ch : o.children()) stretch(*ch, sx, sz);
    }

    World& world_;
    const Header& h_;
    const std::string& file_;
    LoadErrors& errors_;
};

// The lines after the plan: scene-format blocks (from `object` or `instance` to their
// closing brace) for the scene loader, and link lines for the level's names.
struct Tail {
    std::string scene;            ///< line for line with the file, links blanked
    std::vector<int> block_lines; ///< where each top-level object starts
    std::vector<Line> links;
    bool has_scene = false;
};

Tail split_tail(const std::vector<Line>& after, int first_line) {
    Tail t;
    t.scene.assign(static_cast<std::size_t>(std::max(0, first_line - 1)), '\n');
    int depth = 0;
    for (const auto& l : after) {
        std::string bare = strip_comment(l.text);
        // Taken before this line's own braces are counted, so the line that opens a block is still
        // seen as top level.
        bool in_block = depth > 0;
        if (!in_block && !bare.empty()) {
            std::string first = bare.substr(0, bare.find_first_of(" \t{"));
            if (first == "object" || first == "instance") {
                t.block_lines.push_back(l.number);
            } else if (bare[0] != '{' && bare.find(':') != std::string::npos) {
                // Only a top-level line with a colon is a link; inside a block a colon belongs to
                // the scene format. The newline added for it keeps the lines below at their
                // numbers.
                t.links.push_back({l.number, bare});
                t.scene += '\n';
                continue;
            }
        }
        // Braces inside quotes must not change the depth, or the following lines would be sorted
        // wrongly. Quotes are matched within a line and do not carry over to the next.
        bool in_string = false;
        for (char c : bare) {
            if (c == '"') in_string = !in_string;
            else if (!in_string && c == '{') ++depth;
            else if (!in_string && c == '}') --depth;
        }
        // Stays false for a tail of blanks, comments and links, and load_level then skips the
        // scene loader.
        t.has_scene = t.has_scene || !bare.empty();
        t.scene += l.text;
        t.scene += '\n';
    }
    return t;
}

}  // namespace

// Parses without building, so it needs no World and loads no templates. Layout's rules are not
// applied: an outline can come back for a map with two starts or an unknown letter.
std::optional<LevelOutline> read_level_outline(const std::string& text, const std::string& file, LoadErrors& errors) {
    LevelParser parser(file, errors);
    Header h;
    Plan plan;
    std::vector<Line> after;
    if (!parser.split(text, h, plan, after)) return std::nullopt;
    LevelOutline o;
    o.title = h.title;
    o.hint = h.hint;
    o.teaches = h.teaches;
    o.combines = h.combines;
    o.no_danger = h.no_danger;
    o.cell = h.cell;
    o.rows = std::move(plan.rows);
    return o;
}

namespace {

// The legend's templates; one that cannot be loaded is reported at its legend line,
// followed by its own problems.
void load_legend_templates(World& world, Header& h, LevelParser& parser, LoadErrors& errors) {
    // Goes on after a failure, so every bad legend line is reported in one pass.
    for (auto& l : h.legend)
        if (!l.tpl.empty()) {
            LoadErrors sub;
            l.proto = load_template(world, l.tpl, &sub);
            if (!l.proto) {
                parser.error(l.line, std::string("legend '") + l.letter + "': template '" + l.tpl + "' could not be loaded");
                for (auto& s : sub.lines) errors.lines.push_back("  " + s);
            }
        }
}

// The built-in templates, only for the letters the plan uses.
std::map<char, const GameObject*> builtin_protos(LevelBuilder& b, const Plan& plan) {
    // A template that failed is stored as null and still counts as present, so a letter used fifty
    // times is loaded and reported once. load_level stops before anyone uses the null.
    std::map<char, const GameObject*> protos;
    for (const auto& row : plan.rows)
        for (char ch : row)
            if (const Builtin* bi = builtin(ch); bi && !protos.count(ch)) protos[ch] = b.proto(bi->tpl, plan.first_line, bi->what);
    return protos;
}

// What the camera frames: the plan's cells that are not void, from the floor to the
// walls' tops.
void frame_camera(GameObject& root, const Plan& plan, float cell) {
    int c0 = 1 << 30, c1 = -1, r0 = 1 << 30, r1 = -1;
    for (int r = 0; r < static_cast<int>(plan.rows.size()); ++r) {
        const std::string& row = plan.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            if (row[static_cast<std::size_t>(c)] != ' ') {
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
    }
    // c1 still at -1 means that no cell was drawn, and the bounds would be nonsense.
    if (c1 < 0) return;
    auto& bounds = root.add_component<CameraBounds>();
    // Cells reach half a cell beyond their centres, and since z falls as rows go down, the last
    // row gives the least z. Columns 0 to 4 and rows 0 to 2 of 2 m cells give x from -1 to 9 and z
    // from -5 to 1.
    bounds.min = {(static_cast<float>(c0) - 0.5f) * cell, 0, -(static_cast<float>(r1) + 0.5f) * cell};
    bounds.max = {(static_cast<float>(c1) + 0.5f) * cell, 2, -(static_cast<float>(r0) - 0.5f) * cell};
}

// The level's own object, with what every level carries.
std::unique_ptr<GameObject> make_root(World& world, const Header& h, const Plan& plan) {
    // A title may be an empty pair of quotes; the object then gets a stand-by name, while
    // LevelTitle keeps the empty text and TitleCard shows nothing.
    auto root = world.create_detached(h.title.empty() ? "Level" : h.title);
    root->add_component<LevelsPositionsHandler>();
    root->add_component<LevelTitle>().title = h.title;
    // The navigation mesh is built from this level's floors and walls when it is set up.
    root->add_component<NavMeshBuilder>();
    frame_camera(*root, plan, h.cell);
    return root;
}

// The plan's floors, walls, rails and built-in pieces, in their groups.
void build_plan(LevelBuilder& b, GameObject& root, const Plan& plan, const std::map<char, const GameObject*>& protos,
                const GameObject& floor, float cell, LevelNames& names) {
    std::map<std::string, GameObject*> groups;
    for (const char* g : {"Floor", "Walls", "Boundaries", "Hazards"}) groups[g] = &b.child(root, g, {});
    // All that is not wall, rail or void has floor under it, including the start, the exit,
    // hazards and letters. Floor runs therefore pass beneath them unbroken.
    auto is_floor = [](char ch) { return ch != '#' && ch != ' ' && ch != 'B'; };
    for (int r = 0; r < static_cast<int>(plan.rows.size()); ++r) {
        const std::string& row = plan.rows[static_cast<std::size_t>(r)];
        const int line = plan.first_line + r;
        for (int c = 0; c < static_cast<int>(row.size());) {
            char ch = row[static_cast<std::size_t>(c)];
            const Builtin* bi = builtin(ch);
            bool solid_run = bi && bi->run;
            // A solid run takes only its own letter, a floor run any floor letter. For a void cell
            // it is false even for the cell itself, so end stays at c.
            auto same = [&](char other) { return solid_run ? other == ch : is_floor(ch) && is_floor(other); };
            int end = c;
            while (end < static_cast<int>(row.size()) && same(row[static_cast<std::size_t>(end)])) ++end;
            if (ch == ' ') {
                // Always moves at least one cell on; with end alone a void cell would loop
                // forever.
                c = std::max(end, c + 1);
                continue;
            }
            int n = end - c;
            Vec3 a = b.cell_centre(c, r);
            // Half the run beyond its first cell. In `#..S#` with 2 m cells the floor run starts
            // at column 1 (x 2) and has 3 cells, so its centre is x 4 and it is 6 m long.
            Vec3 centre{a.x + (static_cast<float>(n) - 1) * cell / 2, 0, a.z};
            std::string where = std::to_string(r) + "_" + std::to_string(c);
            if (solid_run) b.place(*groups[bi->group], *protos.at(ch), std::string(bi->name) + " " + where, centre, n * cell, cell);
            else b.place(*groups["Floor"], floor, "Floor " + where, centre, n * cell, cell);
            c = end;
        }
        // Pieces a cell each, so a designer can draw any shape.
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const Builtin* bi = builtin(row[static_cast<std::size_t>(c)]);
            if (!bi || bi->run) continue;
            GameObject& parent = bi->group ? *groups[bi->group] : root;
            // Only pieces directly under the root enter names here; walls, rails and grouped
            // hazards do not.
            std::string name = bi->group ? std::string(bi->name) + " " + std::to_string(r) + "_" + std::to_string(c) : bi->name;
            GameObject& piece = b.place(parent, *protos.at(bi->letter), name, b.cell_centre(c, r), cell, cell);
            if (!bi->group) names.add(name, piece, line);
        }
    }
}

// Points and the legend's objects: digits are named by themselves, legend letters by
// letter and number.
void place_points_and_legend(LevelBuilder& b, GameObject& root, const Header& h, const Plan& plan, const Layout& at,
                             const std::string& file, LevelNames& names) {
    GameObject& points = b.child(root, "Points", {});
    for (const auto& [digit, cells] : at.points) {
        std::string name(1, digit);
        names.add(name, b.child(points, name, b.cell_centre(cells[0].col, cells[0].row)), plan.first_line + cells[0].row);
    }
    for (const auto& l : h.legend) {
        const auto& cells = at.legend.at(l.letter);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Numbered from 1 in reading order, so the second g on the map is g2. Adding a g above
            // or to the left of others renumbers them, and lines that use those names must follow.
            std::string name = std::string(1, l.letter) + std::to_string(i + 1);
            int line = plan.first_line + cells[i].row;
            Vec3 p = b.cell_centre(cells[i].col, cells[i].row);
            // Scale 1 keeps legend objects at their own size whatever the cell size. A null proto
            // can only mean a point here, as failed templates have already ended the load.
            GameObject& o = l.proto ? b.place(root, *l.proto, name, p, 1, 1) : b.child(points, name, p);
            names.add(name, o, line);
            // Until a link line sets them, the validator's checks point at the cell.
            std::vector<GameObject*> stack{&o};
            while (!stack.empty()) {
                GameObject* x = stack.back();
                stack.pop_back();
                // The whole copy is marked, children included, because checks report each
                // component at its own origin.
                for (const auto& comp : x->components()) comp->set_origin(file + ":" + std::to_string(line));
                for (const auto& ch : x->children()) stack.push_back(ch.get());
            }
        }
    }
}

// The hint panel the level opens with.
void place_hint(LevelBuilder& b, GameObject& root, const GameObject& hint, const Header& h, const std::string& file) {
    // A zero centre and a scale of 1 leave the panel where its template puts it.
    GameObject& help = b.place(root, hint, "StartHelp", {}, 1, 1);
    auto& lt = root.add_component<LevelText>();
    lt.LevStartHelp = help;
    lt.TypeTextHere = h.hint;
    lt.set_origin(file + ":" + std::to_string(h.hint_line));
    if (GameObject* label = help.find("Text")) lt.LevStartText = label->get_component<Text>();
}

// Further objects, in the scene format, placed on the plan's letters; they refer to the
// level's objects by name. False after reporting.
bool add_scene_objects(World& world, GameObject& root, const Tail& tail, const Layout& at, LevelBuilder& b,
                       const std::string& file, LevelNames& names, LoadErrors& errors) {
    BuildHooks hooks;
    hooks.extra_roots = names.objects();
    hooks.extra_roots.push_back(&root);
    // Tells the scene loader where a marker letter stands. Digits, legend letters and longer words
    // are refused, and the first cell is the only one, as Layout::read reports repeats.
    hooks.cell = [&](const std::string& letter, Vec3& where) {
        if (letter.size() != 1) return false;
        auto it = at.markers.find(letter[0]);
        if (it == at.markers.end()) return false;
        where = b.cell_centre(it->second[0].col, it->second[0].row);
        return true;
    };
    std::vector<std::unique_ptr<GameObject>> extras;
    if (!build_objects_from_text(world, tail.scene, file, hooks, &errors, extras)) return false;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        // Pairs each object with the line its block starts on, by order. The clamp keeps the index
        // in range should there be more objects than blocks counted.
        int line = tail.block_lines.empty() ? 1 : tail.block_lines[std::min(i, tail.block_lines.size() - 1)];
        GameObject& x = *extras[i];
        root.add_child_detached(std::move(extras[i]));
        names.add(x.name(), x, line);
    }
    return true;
}

}  // namespace

// Returns null with at least one error reported, or the finished tree, not yet attached to a
// scene. Expects errors to be empty on entry.
std::unique_ptr<GameObject> load_level(World& world, const std::string& text, const std::string& file, LoadErrors& errors) {
    LevelParser parser(file, errors);
    Header h;
    Plan plan;
    std::vector<Line> after;
    if (!parser.split(text, h, plan, after)) return nullptr;
    Layout at;
    at.read(h, plan, parser);
    if (!errors.lines.empty()) return nullptr;

    LevelBuilder b(world, h, file, errors);
    load_legend_templates(world, h, parser, errors);
    const auto protos = builtin_protos(b, plan);
    const GameObject* floor = b.proto(kFloorTemplate, plan.first_line, "floor");
    const GameObject* hint = h.hint.empty() ? nullptr : b.proto(kHintTemplate, 1, "hint panel");
    // Must stay ahead of the building: below, the floor and the prototypes are dereferenced
    // without a test.
    if (!errors.lines.empty()) return nullptr;

    auto root = make_root(world, h, plan);
    LevelNames names(file, errors);
    // The start marker must be the first child: the level tells the manager about it.
    GameObject& start = b.child(*root, "Start", b.cell_centre(at.starts[0].col, at.starts[0].row));
    start.set_local_euler_angles({0, h.facing, 0});
    names.add("Start", start, plan.first_line + at.starts[0].row);
    build_plan(b, *root, plan, protos, *floor, h.cell, names);
    place_points_and_legend(b, *root, h, plan, at, file, names);
    if (hint) place_hint(b, *root, *hint, h, file);
    if (!errors.lines.empty()) return nullptr;

    Tail tail = split_tail(after, after.empty() ? 1 : after.front().number);
    if (tail.has_scene && !add_scene_objects(world, *root, tail, at, b, file, names, errors)) return nullptr;
    // Links come after every object has been added, so a link may name something from the plan or
    // from any scene block. All are tried before the check, so one run reports every bad link.
    LevelLinks links(world, names);
    for (const auto& l : tail.links) links.apply(l.text, l.number);
    if (!errors.lines.empty()) return nullptr;
    return root;
}

void register_level_loader() { register_template_loader(".level", &load_level); }

std::unique_ptr<GameObject> load_level_file(World& world, const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    // The path is tried as given first, then inside the content folder. A successful open also
    // clears the failure left by the first try.
    if (!in) in.open(content_path(path), std::ios::binary);
    if (!in) {
        problems.push_back(path + ":0: cannot read the file");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadErrors errors;
    auto level = load_level(world, text.str(), path, errors);
    problems.insert(problems.end(), errors.lines.begin(), errors.lines.end());
    if (level) check_level_objects(*level, path + ":1", problems);
    // Counts whatever the caller's list already held, so pass an empty list for each file or a
    // sound level is thrown away too.
    if (!problems.empty()) level.reset();
    return level;
}

// Returns false and leaves the scene unchanged when there is no manager or it has no parent for
// levels.
bool use_level_in_scene(World& world, Scene& scene, const std::string& level_template) {
    GameManager* manager = nullptr;
    for (const auto& root : scene.roots())
        if ((manager = root->get_component_in_children<GameManager>(true))) break;
    if (!manager || !manager->LevelsParent) {
        Log::error("Scene '" + scene.name() + "' has no GameManager with a LevelsParent to play a level in");
        return false;
    }
    // Every slot stands for the designer's level, built only in the one that is played.
    GameObject& parent = *manager->LevelsParent;
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        // The new slot takes over the name and index of the old one, so the number and order of
        // slots stay as they were. It starts inactive and carries only the template's path.
        auto slot = world.create_detached(parent.child(i).name());
        slot->set_active(false);
        slot->set_deferred_template(level_template);
        parent.replace_child_detached(i, std::move(slot));
    }
    return true;
}

}  // namespace qs::game
