// The kinds of danger agree with the templates that place them and with the bombs.

#include <algorithm>
#include <cctype>
#include <set>

#include "game/bombs/kills.h"
#include "game/hazards/hazard_kinds.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

// Each kind's template holds that kind, and the bombs pick what it holds as a victim
// exactly when its record says bombs kill it.
TEST(HazardKinds, EachTemplateHoldsItsKindAndBombsKillWhatTheRecordSays) {
    Room room("");
    ASSERT_TRUE(room.ok());
    std::set<std::string> words;
    for (const auto& k : hazard_kinds()) {
        SCOPED_TRACE(k.kind);
        EXPECT_TRUE(words.insert(k.hint_word).second) << "two kinds share the word " << k.hint_word;
        EXPECT_FALSE(k.hint_word.empty());
        EXPECT_TRUE(std::none_of(k.hint_word.begin(), k.hint_word.end(), [](unsigned char c) { return std::isupper(c); }))
            << "hints are compared in lower case";
        if (k.tpl.empty()) continue;
        const GameObject* proto = load_template(room.world(), k.tpl);
        ASSERT_NE(proto, nullptr);
        const HazardsFound found = hazards_under(*proto);
        EXPECT_EQ(found.kinds, std::set<std::string>{k.kind});
        EXPECT_TRUE(found.unknown.empty());
        EXPECT_EQ(found.objects.empty(), k.cause.empty()) << "what ends the player is watched by the probe";
        for (const GameObject* o : found.objects)
            EXPECT_EQ(bomb_victim(*o) != BombVictim::none, k.killed_by != BombKills::none) << o->name();
    }
}

// A hazard's component on an object no kind takes is a danger the player is never told
// about: it is found, and named.
TEST(HazardKinds, AHurdleOfNoKindIsFoundAndNamed) {
    Room room("object Crate { HurdlesController { } }\nobject CubeHurdle { HurdlesController { } }\n");
    ASSERT_TRUE(room.ok());
    const HazardsFound found = hazards_under(room.at("Crate"));
    EXPECT_TRUE(found.kinds.empty());
    EXPECT_EQ(found.unknown, std::vector<std::string>{"HurdlesController on 'Crate'"});
    EXPECT_EQ(hazards_under(room.at("CubeHurdle")).kinds, std::set<std::string>{"cube hurdle"});
}

}  // namespace
}  // namespace qs::game
