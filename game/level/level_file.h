#pragma once
// Level files: what a level designer writes (content/levels/README.md is their guide).
// A header, a legend, an ASCII floor plan, then links and any further objects:
//
//   level "Night watch"
//   hint "Crouch past the guard"         # optional: shown at the start
//   teaches "creeping past a guard"      # optional, for the README's order table
//   combines "live floor"                # optional, likewise
//   danger none                          # a lesson with no danger in it (the level probe)
//   cell 2                               # metres per map cell (default 2)
//   facing 90                            # the player's start heading in degrees
//   legend g = "templates/Guard.tpl"     # every g on the plan is a copy: g1, g2, ...
//   legend w = point                     # every w is a point: w1, w2, ...
//
//   map
//   ###########
//   #S..1...2.#
//   #...g....E#
//   ###########
//   end
//
//   g1: Waypoints = 1 2, enemyOnStartModeType = WALKING
//   object Lamp { cell = "a"  MeshRenderer { mesh = "sphere" } }
//
// Built-in letters: # wall, . floor, S start (exactly one), E exit (exactly one),
// X live floor, K blast trap, B boundary rail, space: nothing. Digits are points named
// by themselves; other lowercase letters outside the legend mark one cell for an
// object's `cell = "a"`. Legend objects are numbered in reading order (rows from the
// top, each left to right). Columns run along +x and rows along -z, so the plan reads
// as seen from above with north at the top.
//
// The built-in pieces are copies of templates (templates/Wall.tpl, Floor.tpl,
// Boundary.tpl, LiveFloor.tpl, BlastTrap.tpl, Exit.tpl, HintPanel.tpl) drawn for a cell
// a metre square and stretched over the cells they cover. The level's first child is
// its start marker `Start`; the exit is `Exit`; walls stand under the group `Walls`.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"

namespace qs::game {

// What a level says about itself, read without building it: its header and its plan
// (rows as written, columns along +x and rows along -z, cell metres apart).
struct LevelOutline {
    std::string title, hint, teaches, combines;
    bool no_danger = false;  ///< the file says "danger none"
    float cell = 2;          ///< [Unit: m]
    std::vector<std::string> rows;
};
std::optional<LevelOutline> read_level_outline(const std::string& text, const std::string& file, LoadErrors& errors);

std::unique_ptr<GameObject> load_level(World& world, const std::string& text, const std::string& file, LoadErrors& errors);

// Makes ".level" files loadable as templates (idempotent).
void register_level_loader();

// A level file read from disk (a path as given, or under the content folder), judged
// as the validator judges it: every load error and every component's own check, as
// file:line: message. nullptr when there is any.
std::unique_ptr<GameObject> load_level_file(World& world, const std::string& path, std::vector<std::string>& problems);

// For trying a level: every level under the gameplay manager's level parent in scene,
// which is built but not yet open, becomes a slot for the template of that key (built
// when the slot is played). False (after logging) when the scene has no gameplay
// manager with a level parent.
bool use_level_in_scene(World& world, Scene& scene, const std::string& level_template);

}  // namespace qs::game
