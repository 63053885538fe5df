#include <algorithm>

#include "engine/core/background_work.h"
#include "engine/ui/picture_library.h"
#include "tests/engine/core/work_gate.h"
#include "tests/game/promotion/promotion_fixture.h"

namespace qs::game {
namespace {

using testing::Game;
using testing::PromotionWorld;

using Ids = std::vector<std::string>;

// Samples what a box or panel shows every three seconds, from just after it began.
Ids rotation(PromotionWorld& w, const std::string& path, int turns) {
    Ids seen;
    for (int i = 0; i < turns; ++i) {
        Ids now = w.shown(path);
        seen.push_back(now.size() == 1 ? now[0] : "(" + std::to_string(now.size()) + " shown)");
        w.seconds(3);
    }
    return seen;
}

TEST(ItemPromotionGame, ADynamicBoxShowsEachGameAloneForThreeSeconds) {
    PromotionWorld w;
    w.publish({{"com.qv.one"}, {"com.qv.two"}, {"com.qv.three"}});
    w.open();
    ASSERT_TRUE(w.until([&] { return w.copies("Ui/Dynamic") == 3; }));
    w.frames(1);
    EXPECT_EQ(rotation(w, "Ui/Dynamic", 5), (Ids{"com.qv.one", "com.qv.two", "com.qv.three", "com.qv.one", "com.qv.two"}));
    // Game time standing still (the pause screen) does not stop it.
    w.world.set_time_scale(0);
    EXPECT_EQ(rotation(w, "Ui/Dynamic", 2), (Ids{"com.qv.three", "com.qv.one"}));
}

TEST(ItemPromotionGame, AStaticBoxShowsAFeaturedGameBehindItsOwnChildrenAndCloses) {
    PromotionWorld w;
    w.publish({{"com.qv.one", false}, {"com.qv.two", true}, {"com.qv.three", false}});
    w.open();
    ASSERT_TRUE(w.until([&] { return w.copies("Ui/Featured") == 1; }));
    GameObject& box = w.find("Ui/Featured");
    ASSERT_EQ(box.child_count(), 4u);
    auto* copy = box.child(0).get_component<ItemGame>();
    ASSERT_NE(copy, nullptr) << "the copy went first, to draw behind the box's own three";
    EXPECT_EQ(copy->myData.bundleId, "com.qv.two");
    EXPECT_EQ(box.child(3).name(), "Close");
    EXPECT_EQ(w.component<CanvasGroup>("Ui/Featured").alpha, 0) << "not before 0.1 s";
    w.seconds(0.1);
    EXPECT_EQ(w.component<CanvasGroup>("Ui/Featured").alpha, 1);
    EXPECT_EQ(w.shown("Ui/Featured"), Ids{"com.qv.two"});
    w.component<ItemPromotionGame>("Ui/Featured").OnExit();
    EXPECT_EQ(w.component<CanvasGroup>("Ui/Featured").alpha, 0);
    EXPECT_TRUE(w.shown("Ui/Featured").empty());
}

// The callback comes once, when the last icon is in; the menus open after that.
TEST(ItemPromotionGame, ABoxThatOpensAfterTheIconsAreInIsFilledAtOnceAndOnlyOnce) {
    PromotionWorld w;
    w.publish({{"com.qv.one"}, {"com.qv.two"}, {"com.qv.three"}});
    w.open();
    ASSERT_TRUE(w.until([&] { return w.copies("Ui/Dynamic") == 3; }));
    ASSERT_TRUE(w.service()->all_icons_ready());
    GameObject& late = w.world.create_object("Late", &w.find("Ui"));
    late.set_active(false);
    late.add_component<RectTransform>();
    late.add_component<ItemPromotionGame>().mode = PromotionType::Dynamic;
    late.set_active(true);
    EXPECT_EQ(w.copies("Ui/Late"), 3u);
    w.frames(1);
    EXPECT_EQ(rotation(w, "Ui/Late", 4), (Ids{"com.qv.one", "com.qv.two", "com.qv.three", "com.qv.one"}));
    for (const char* path : {"Ui/Late", "Ui/Dynamic"}) {
        w.find(path).set_active(false);
        w.find(path).set_active(true);
        EXPECT_EQ(w.copies(path), 3u) << path << ": a box already filled makes no new copies";
    }
}

TEST(ItemGame, IconsArriveAsPicturesAndATapOpensTheStorePage) {
    PromotionWorld w;
    w.publish({{"com.qv.one", true, true}, {"com.qv.two", true, true}});
    w.open();
    ASSERT_TRUE(w.until_loaded());
    for (const auto& item : w.service()->ref_games) {
        const auto& sprite = item->object().get_component<Image>()->sprite.name;
        const Picture* picture = PictureLibrary::of(w.world).find(sprite);
        ASSERT_NE(picture, nullptr) << sprite;
        EXPECT_EQ(picture->width, 8);
    }
    w.frames(1);
    // The shown copy in the main-menu panel, the hidden ones not.
    Button* promo = find_button(w.world, "Promo");
    ASSERT_NE(promo, nullptr);
    ASSERT_TRUE(promo->click());
    std::string id = promo->object().get_component<ItemGame>()->myData.bundleId;
    ASSERT_EQ(w.urls.opened().size(), 1u);
    EXPECT_EQ(w.urls.opened()[0], "https://play.google.com/store/apps/details?id=" + id);
    EXPECT_EQ(ItemGame::store_page("a b&id=c"), "https://play.google.com/store/apps/details?id=a%20b%26id%3Dc");
}

// A failed icon leaves its placeholder and counts as settled: the boxes are filled all
// the same, and the featured box shows the game whose icon came in.
TEST(ItemGame, AnIconThatFailsLeavesThePlaceholderAndTheBoxesStillFill) {
    struct Case {
        const char* name;
        std::string icon;  ///< "" serves text where the picture should be
    } cases[] = {
        {"not a picture", ""},
        {"not found", "/missing.png"},
        {"not a web address", "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        PromotionWorld w;
        std::string icon = c.icon;
        if (icon.empty()) {
            w.server.serve("/text.png", "<html>no picture here</html>");
            icon = w.server.url("/text.png");
        } else if (icon[0] == '/') {
            icon = w.server.url(icon);
        }
        w.publish({{"com.qv.one", true, true}, {"com.qv.two", true, true, false, false, icon}});
        LogCapture log;
        w.open();
        ASSERT_TRUE(w.until_loaded()) << c.name;
        w.frames(1);
        auto& games = w.service()->ref_games;
        ASSERT_EQ(games.size(), 2u) << c.name;
        EXPECT_EQ(games[1]->object().get_component<Image>()->sprite.name, "panel") << c.name;
        const auto& settled = w.service()->tocheck;
        EXPECT_EQ(settled.size(), 2u) << c.name;
        EXPECT_EQ(std::count(settled.begin(), settled.end(), true), 1) << c.name;
        EXPECT_EQ(w.copies("Ui/Dynamic"), 2u) << c.name << ": the all-icons callback came";
        EXPECT_EQ(w.copies("Ui/MainPanel"), 2u) << c.name;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(w.service()->GetItemGame()->myData.bundleId, "com.qv.one") << c.name;
        bool said = false;
        for (const auto& l : log.lines()) said = said || (l.level == LogLevel::warning && l.text.find("icon of com.qv.two") != std::string::npos);
        EXPECT_TRUE(said) << c.name;
    }
}

// Icons that wait for consent, so that a test can hold the work queue once the items
// are made (the data file's own parse goes through it first) and before any icon comes.
struct BigIcons {
    explicit BigIcons(int games) : w(setup()) {
        w.server.serve("/big.png", platform::testing::png(1024, 1024));
        std::vector<Game> list;
        for (int i = 0; i < games; ++i)
            list.push_back({"com.qv.g" + std::to_string(i), true, true, false, false, w.server.url("/big.png")});
        w.publish(list);
    }
    static PromotionWorld::Setup setup() {
        PromotionWorld::Setup s;
        s.consent = std::nullopt;
        return s;
    }
    // Opens the menu, holds the queue once the items are there, then lets the icons come.
    // From then on the frames run as a window's do: one that waited for the held queue
    // would never end.
    bool made_then_held(qs::testing::WorkGate& gate, std::size_t games) {
        w.open();
        if (!w.until([&] { return w.service() && w.service()->ref_games.size() == games; })) return false;
        BackgroundWork::of(w.world).set_fixed_frames(false);
        held = gate.hold(BackgroundWork::of(w.world));
        platform::AdsConsent(w.store).record(true);
        w.frames(2);
        return w.until([&] { return w.http.in_flight() == 0; }) && w.server.hits("/big.png") == static_cast<int>(games);
    }
    PromotionWorld w;
    BackgroundWork::Pending<int> held;
};

// The frame that receives an icon does none of its decoding: with the work queue held,
// a downloaded 1024 px icon waits frame after frame, and comes in, shrunk to the side
// it is drawn at, once the queue goes on.
TEST(ItemGame, IconsAreDecodedBesideTheFrames) {
    BigIcons big(1);
    BackgroundWork& work = BackgroundWork::of(big.w.world);
    qs::testing::WorkGate gate;
    ASSERT_TRUE(big.made_then_held(gate, 1));
    ItemGame& item = *big.w.service()->ref_games[0];
    big.w.frames(30);
    EXPECT_FALSE(item.icon_in()) << "decoded in a frame";
    EXPECT_EQ(work.outstanding(), 2u) << "the gate and the icon";
    gate.open();
    work.finish();
    big.w.frames(1);
    ASSERT_TRUE(item.icon_in());
    const Picture* picture = PictureLibrary::of(big.w.world).find(item.object().get_component<Image>()->sprite.name);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 256);
    EXPECT_EQ(picture->height, 256);
}

// Nothing is left behind (the sanitizer builds check) when the promotion goes, or the
// whole game, with icons queued and one being decoded.
TEST(ItemGame, ThePromotionMayGoWhileIconsAreBeingDecoded) {
    {
        BigIcons big(4);
        qs::testing::WorkGate gate;
        ASSERT_TRUE(big.made_then_held(gate, 4));
        std::vector<Ref<ItemGame>> items = big.w.service()->ref_games;
        big.w.world.destroy(big.w.find("Promotion"));
        big.w.frames(1);
        ASSERT_TRUE(std::none_of(items.begin(), items.end(), [](const Ref<ItemGame>& i) { return bool(i); }));
        gate.open();
        BackgroundWork::of(big.w.world).finish();
        big.w.frames(2);
        EXPECT_EQ(BackgroundWork::of(big.w.world).outstanding(), 0u);
        EXPECT_EQ(PictureLibrary::of(big.w.world).size(), 0u) << "no icon of a gone item was kept";
    }
    {
        auto big = std::make_unique<BigIcons>(4);
        qs::testing::WorkGate gate;
        ASSERT_TRUE(big->made_then_held(gate, 4));
        gate.open();
        big.reset();  // with the first icons being decoded
    }
}

TEST(DynamicDataHandler, EachPanelRotatesTheGamesMarkedForItsPlacement) {
    PromotionWorld w;
    w.publish({{"com.qv.a", true, true, true, false}, {"com.qv.b", true, false, false, true}, {"com.qv.c", true, true, false, false}});
    w.open();
    ASSERT_TRUE(w.until_loaded());
    w.frames(1);
    EXPECT_EQ(w.copies("Ui/MainPanel"), 2u);
    EXPECT_EQ(w.copies("Ui/LevelPanel"), 1u);
    EXPECT_EQ(w.copies("Ui/PausePanel"), 1u);
    EXPECT_EQ(rotation(w, "Ui/MainPanel", 4), (Ids{"com.qv.a", "com.qv.c", "com.qv.a", "com.qv.c"}));
    EXPECT_EQ(w.shown("Ui/LevelPanel"), Ids{"com.qv.a"});
    EXPECT_EQ(w.shown("Ui/PausePanel"), Ids{"com.qv.b"});
}

TEST(DynamicDataHandler, AGameInList4IsCopiedButNeverShown) {
    PromotionWorld w({.list4 = {"com.qv.c"}});
    w.publish({{"com.qv.a", true, true}, {"com.qv.b"}, {"com.qv.c", true, true}});
    w.open();
    ASSERT_TRUE(w.until_loaded());
    w.frames(1);
    auto& panel = w.component<DynamicDataHandler_mainMenuAD>("Ui/MainPanel");
    ASSERT_EQ(panel.games.size(), 1u);
    EXPECT_EQ(w.copies("Ui/MainPanel"), 2u) << "the left-out copy stays, outside the rotation";
    EXPECT_EQ(rotation(w, "Ui/MainPanel", 3), (Ids{"com.qv.a", "com.qv.a", "com.qv.a"}));
}

TEST(DynamicDataHandler, APanelThatComesBackMakesNoNewCopiesAndStartsFromTheFirst) {
    PromotionWorld w;
    w.publish({{"com.qv.a", true, true}, {"com.qv.c", true, true}});
    w.open();
    ASSERT_TRUE(w.until_loaded());
    w.frames(1);
    w.seconds(3);
    EXPECT_EQ(w.shown("Ui/MainPanel"), Ids{"com.qv.c"});
    GameObject& panel = w.find("Ui/MainPanel");
    panel.set_active(false);
    w.seconds(1);
    panel.set_active(true);
    w.frames(1);
    EXPECT_EQ(w.copies("Ui/MainPanel"), 2u);
    EXPECT_EQ(w.component<DynamicDataHandler_mainMenuAD>("Ui/MainPanel").games.size(), 2u);
    EXPECT_EQ(rotation(w, "Ui/MainPanel", 3), (Ids{"com.qv.a", "com.qv.c", "com.qv.a"}));
}

TEST(CrossPromotionLoading, AnEmptySharedArrayShowsNothingAndDoesNotLoop) {
    PromotionWorld w;
    w.open();
    ASSERT_TRUE(w.until_quiet());  // no data file: the service gives up
    w.frames(2);
    std::size_t before = w.world.routines().count();
    GameObject& box = w.world.create_object("Loading");
    auto& loading = box.add_component<CrossPromotionLoading>();
    w.frames(2);
    EXPECT_EQ(loading.Num, 0);
    EXPECT_EQ(box.child_count(), 0u);
    EXPECT_EQ(w.world.routines().count(), before) << "no rotation waits on an empty array";
}

TEST(CrossPromotionLoading, RotatesTheSharedObjectsItTookUnderItself) {
    PromotionWorld w;
    w.open();
    std::vector<GameObject*> shared;
    for (const char* name : {"X", "Y"}) {
        GameObject& o = w.world.create_object(name);
        o.add_component<CanvasGroup>();
        crossPromotionStaticData::CrossPromotionGames.push_back(o);
        shared.push_back(&o);
    }
    GameObject& box = w.world.create_object("Loading");
    auto& loading = box.add_component<CrossPromotionLoading>();
    EXPECT_EQ(loading.Num, 2);
    EXPECT_EQ(shared[0]->parent(), &box);
    EXPECT_EQ(shared[0]->get_component<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(shared[1]->get_component<CanvasGroup>()->alpha, 0);
    w.seconds(3);
    EXPECT_EQ(shared[0]->get_component<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(shared[1]->get_component<CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace qs::game
