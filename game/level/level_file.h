#pragma once
// Level files: what a level designer writes. A header, an ASCII floor plan, and then
// any further objects in the scene format, standing on letters of the plan:
//
//   # The first level: walk to the exit.
//   level "First steps"
//   hint "Walk to the green exit"   # optional: shown at the start
//   cell 2                          # metres per map cell (default 2)
//   facing 90                       # the player's start heading in degrees (default 0)
//
//   map
//   ##########
//   #S...X..E#
//   #....a...#
//   ##########
//   end
//
//   object Lamp { cell = "a"  MeshRenderer { mesh = "sphere" } }
//
// Map letters: # wall, . floor, S start (exactly one), E exit (exactly one),
// X electric floor (deadly), K blast trap (deadly), B boundary rail, space: nothing,
// a-z floor with a marker for objects below. Columns run along +x and rows along -z,
// so the plan reads as seen from above with north at the top.
//
// The level's first child is its start marker; walls and floors are solid, the exit
// and the deadly floors are trigger volumes.

#include <memory>
#include <string>

#include "engine/core/scene_file.h"

namespace qs::game {

std::unique_ptr<GameObject> load_level(World& world, const std::string& text, const std::string& file, LoadErrors& errors);

// Makes ".level" files loadable as templates (idempotent).
void register_level_loader();

}  // namespace qs::game
