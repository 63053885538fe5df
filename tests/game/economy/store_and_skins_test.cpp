/*
 * Plays the coin store, the skin shop and the skin chooser through the real MainMenu and GamePlay
 * scenes. A test starts a GameRun, lets a frame pass so that the first-start gifts are stored,
 * sets the coins or flags it needs, and then taps buttons by name. Results are read back from the
 * settings, the buttons' state, the trace and the player's figure. Settings read as a scene starts
 * are written first and the scene is then loaded again, while coins are looked up at the moment of
 * purchase.
 */
#include "engine/gfx/gfx.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_kind.h"
#include "game/economy/PriceText.h"
#include "game/economy/SkinUpdates.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Gives null both when the path finds nothing and when the object has no Button. Callers use the
// result directly, so a path must match the scene exactly.
Button* button_at_path(GameRun& run, const std::string& path) {
    GameObject* o = run.find(path);
    return o ? o->get_component<Button>() : nullptr;
}

// Three numberings meet in these tests. Shop slot s sells the skin with index s + 1, whose key is
// "skin" followed by s + 2. Slot 0 is thus chooser button "Skin 1" and key skin2, and slot 1 is
// "Skin 2" and skin3.
const std::string kSlots = "Menu/CoinStore/StorePanel/Skins/";

TEST(SkinShop, ANewPlayerOwnsFourSkinsAndSeesTwoForSale) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    run.frames(1);
    ASSERT_TRUE(run.click("Store"));
    run.frames(1);
    for (const char* key : {"skin1", "skin4", "skin5", "skin6"}) EXPECT_EQ(run.setting(key), 1) << key;
    for (const char* key : {"skin2", "skin3"}) EXPECT_EQ(run.setting(key), 0) << key;
    EXPECT_EQ(run.setting("defaultSkin"), 0);
    // Slots 0 and 1 (skins 1 and 2) carry their price and can be bought; 2 to 4 are owned.
    EXPECT_TRUE(run.active(kSlots + "Slot 0/BuySkin 0"));
    EXPECT_TRUE(run.active(kSlots + "Slot 1/BuySkin 1"));
    EXPECT_TRUE(button_at_path(run, kSlots + "Slot 0/BuySkin 0")->interactable);
    // These slots stand for keys skin4 to skin6, which a new player owns, so the tag is both
    // hidden and not tappable.
    for (int s = 2; s <= 4; ++s) {
        std::string tag = kSlots + "Slot " + std::to_string(s) + "/Tag";
        EXPECT_FALSE(run.active(tag)) << s;
        EXPECT_FALSE(button_at_path(run, tag)->interactable) << s;
    }

    GameRun level("GamePlay", 0);
    level.frames(1);
    // The same ownership seen from a level: buttons 1 and 2 belong to the unsold skin2 and skin3,
    // and the other four can be chosen.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(button_at_path(level, "Hud/SkinChooser/Row/Skin " + std::to_string(i))->interactable, i != 1 && i != 2)
            << "chooser button " << i;
}

// The level grid covers the store's and the calendar's buttons: a tap where they lie
// under it is the grid's (a level's, or its backdrop's), never theirs.
TEST(Store, TheLevelGridCoversTheStoreAndCalendarButtons) {
    GameRun run("MainMenu");
    run.frames(1);
    run.click("CloseRewards");  // the calendar opens by itself on a first start, over the grid
    ASSERT_TRUE(run.click("Levels"));
    run.frames(1);
    for (const char* path : {"Menu/CoinStore/Store", "Menu/RewardCalendar/Rewards"}) {
        // Takes the middle of the covered button and asks which object would receive a tap there,
        // so the test depends on the drawing order and not on fixed coordinates.
        Vec2 centre = run.find(path)->get_component<RectTransform>()->rect().centre();
        GameObject* top = ui_target_at(run.world(), centre);
        ASSERT_NE(top, nullptr) << path;
        EXPECT_EQ(top->path().rfind("Menu/LevelSelection", 0), 0u) << path << " is under " << top->path();
    }
}

TEST(Store, PacksSellForExactlyThePriceAndAddToWhatThePlayerHas) {
    struct Case {
        int coins, pack;
        int coins_after, simple_added, c4_added;
    };
    // The prices are 2000, 6000 and 10000 for 5, 20 and 50 simple bombs, and 4000, 12000 and 20000
    // for the same numbers of C4. The cases also try one coin short, which changes nothing, and
    // one coin over, which leaves 1.
    const Case cases[] = {
        {2000, 0, 0, 5, 0},      {1999, 0, 1999, 0, 0},  {2001, 0, 1, 5, 0},     {6000, 1, 0, 20, 0},
        {10000, 2, 0, 50, 0},    {4000, 3, 0, 0, 5},     {12000, 4, 0, 0, 20},   {20000, 5, 0, 0, 50},
        {19999, 5, 19999, 0, 0}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pack " + std::to_string(c.pack) + " with " + std::to_string(c.coins) + " coins");
        // A fresh run for each case, so the bombs start from 10 and 5 again. Pack 0 then has to
        // end at 10 + 5 = 15, which shows that it adds and does not overwrite.
        GameRun run("MainMenu");
        run.frames(1);  // the first start's bombs: 10 simple, 5 C4
        run.settings().set_int("totalGolds", c.coins);
        ASSERT_TRUE(run.click("Store"));
        // The tap itself succeeds even when the coins fall short. The refusal happens in the
        // purchase, not by locking the button.
        ASSERT_TRUE(run.click("Pack " + std::to_string(c.pack)));
        EXPECT_EQ(run.setting("totalGolds"), c.coins_after);
        EXPECT_EQ(run.setting("totalbomb1_inhand"), 10 + c.simple_added);
        EXPECT_EQ(run.setting("c4bombinhand"), 5 + c.c4_added);
    }
}

TEST(Store, APriceTheCoinsDoNotReachIsDrawnDark) {
    GameRun run("MainMenu");
    run.frames(1);
    ASSERT_TRUE(run.click("Store"));
    const std::string price = "Menu/CoinStore/StorePanel/Pack 0/Price";
    auto* tag = run.find(price)->get_component<PriceText>();
    ASSERT_NE(tag, nullptr);
    // Compares with the tag's own tooDearColor, so the colour can be changed in the scene without
    // touching this test.
    auto dark = [&] { return run.find(price)->get_component<Text>()->color == tag->tooDearColor; };
    // Having exactly the price, 2000, counts as enough. The order switches between dark and normal
    // each time, so a colour that was set once and never put back would fail.
    for (auto [coins, dear] : {std::pair{1999, true}, {2000, false}, {0, true}, {50000, false}}) {
        run.settings().set_int("totalGolds", coins);
        run.frames(1);
        EXPECT_EQ(dark(), dear) << coins << " coins";
    }
}

TEST(Store, NumbersThatAreNoPackSellNothing) {
    GameRun run("MainMenu");
    run.frames(1);
    // Enough for any single pack, so only the number itself can be the reason that nothing is
    // sold.
    run.settings().set_int("totalGolds", 50000);
    ASSERT_TRUE(run.click("Store"));
    auto* shop = run.find("Menu/CoinStore/StorePanel")->get_component("StoreController");
    ASSERT_NE(shop, nullptr);
    // Calls the method by name with a number, since no button sends these. The values -1 and 6 lie
    // just outside the valid packs 0 to 5.
    for (int n : {-1, 6, 99}) shop->call("ClickEvents", n);
    EXPECT_EQ(run.setting("totalGolds"), 50000);
}

TEST(SkinShop, ABoughtSkinLosesItsTagAtOnceAndCannotBeBoughtTwice) {
    struct Case {
        int slot, coins;
        bool sold;
        const char* key;
    };
    // Each skin is tried at exactly its price and at one coin less. The last case has one coin
    // more than needed and must keep that coin.
    const Case cases[] = {{0, 10000, true, "skin2"}, {0, 9999, false, "skin2"}, {1, 15000, true, "skin3"},
                          {1, 14999, false, "skin3"}, {0, 10001, true, "skin2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " with " + std::to_string(c.coins) + " coins");
        GameRun run("MainMenu");
        run.frames(1);
        run.settings().set_int("totalGolds", c.coins);
        ASSERT_TRUE(run.click("Store"));
        run.frames(1);
        std::string buy = "BuySkin " + std::to_string(c.slot);
        std::string path = kSlots + "Slot " + std::to_string(c.slot) + "/" + buy;
        ASSERT_TRUE(run.click(buy));
        const int price = c.slot == 0 ? 10000 : 15000;
        // No frame runs between the tap and these checks, so the tag has to disappear within the
        // purchase itself.
        EXPECT_EQ(run.setting(c.key), c.sold ? 1 : 0);
        EXPECT_EQ(run.setting("totalGolds"), c.sold ? c.coins - price : c.coins);
        EXPECT_EQ(run.active(path), !c.sold);
        EXPECT_EQ(button_at_path(run, path)->interactable, !c.sold);
        if (c.sold) {
            // Refills the coins so that a second sale could be paid for. Only the locked button
            // can then be what stops it.
            run.settings().set_int("totalGolds", 100000);
            EXPECT_FALSE(run.click(buy)) << "an owned skin's button cannot be tapped";
            EXPECT_EQ(run.setting("totalGolds"), 100000);
        }
    }
}

// An owned flag is 1 when the game writes it, but any non-zero value reads as owned:
// the shop slot and the chooser button follow the stored value of each.
TEST(SkinShop, AnyNonZeroOwnedFlagIsOwnedAndAPurchaseWritesExactlyOne) {
    for (int flag : {0, 1, 2, -1}) {
        SCOPED_TRACE("skin3 = " + std::to_string(flag));
        GameRun level("GamePlay", 0);
        level.settings().set_int("skin3", flag);
        // The run has already started its scene once, so the scene is loaded again to make its
        // start code read the flag just stored.
        level.world().load_scene("GamePlay");
        ASSERT_TRUE(level.until_scene("GamePlay"));
        level.frames(1);
        EXPECT_EQ(button_at_path(level, "Hud/SkinChooser/Row/Skin 2")->interactable, flag != 0);
        // The flag under skin3 must not unlock its neighbour, which is still unsold.
        EXPECT_FALSE(button_at_path(level, "Hud/SkinChooser/Row/Skin 1")->interactable);

        GameRun menu("MainMenu");
        menu.settings().set_int("skin3", flag);
        // Covers the price of 15000, so that the state of the button depends on the flag alone.
        menu.settings().set_int("totalGolds", 20000);
        menu.world().load_scene("MainMenu");
        ASSERT_TRUE(menu.until_scene("MainMenu"));
        menu.frames(1);
        ASSERT_TRUE(menu.click("Store"));
        menu.frames(1);
        EXPECT_EQ(button_at_path(menu, kSlots + "Slot 1/BuySkin 1")->interactable, flag == 0);
    }
    // Bought: exactly 1 under the skin's own key and the price taken, in one commit.
    GameRun menu("MainMenu");
    menu.frames(1);
    menu.settings().set_int("totalGolds", 12000);
    ASSERT_TRUE(menu.click("Store"));
    menu.frames(1);
    // Remembers where the trace ends, so that only lines written by the purchase are examined.
    const long mark = static_cast<long>(menu.trace.size());
    ASSERT_TRUE(menu.click("BuySkin 0"));
    // The fallback of -1 tells a stored value from a missing one.
    EXPECT_EQ(menu.setting("skin2", -1), 1);
    EXPECT_FALSE(menu.settings().has_key("skin3")) << "no other skin is touched";
    EXPECT_EQ(menu.setting("totalGolds"), 2000);
    std::vector<std::string> writes;
    for (std::size_t i = static_cast<std::size_t>(mark); i < menu.trace.size(); ++i)
        if (menu.trace[i].find(R"("kind":"setting")") != std::string::npos) writes.push_back(menu.trace[i]);
    ASSERT_EQ(writes.size(), 2u);
    // Keeps the line from "tx" to its end. The second write must match all of that text, which
    // holds only if both carry the same transaction.
    const auto tx = writes[0].substr(writes[0].find(R"("tx":)"));
    EXPECT_NE(writes[0].find(R"("tx":)"), std::string::npos);
    EXPECT_EQ(writes[1].substr(writes[1].find(R"("tx":)")), tx) << "the coins and the skin in one commit";
}

TEST(Skins, TheChosenSkinIsWornAgainAfterLeavingAndReEntering) {
    GameRun run("GamePlay", 0);
    run.frames(2);
    auto& library = MaterialLibrary::of(run.world());
    // Looks the figure up at each call, because loading a scene replaces the Player object and a
    // kept pointer would dangle.
    auto figure = [&] { return run.find("Player")->get_component<FigureRenderer>(); };
    // What the renderer is handed for the player's body: its colour and pattern.
    auto drawn_body = [&] {
        // Draws into a list of its own and takes the first mesh as the body, so the check sees
        // what reaches the renderer and not just the stored index.
        render::DrawList list;
        figure()->draw(list);
        return list.meshes()[0].material;
    };
    ASSERT_TRUE(run.click("Skins"));
    const std::string row = "Hud/SkinChooser/Row/";
    EXPECT_TRUE(run.active(row + "Skin 0/Worn")) << "the row marks the skin worn";
    ASSERT_TRUE(run.click("Skin 3"));
    EXPECT_EQ(figure()->skin, 3);
    EXPECT_TRUE(run.active(row + "Skin 3/Worn"));
    // find() also returns inactive objects, so null means that the marker is gone from under Skin
    // 0 and not merely hidden.
    EXPECT_EQ(run.find(row + "Skin 0/Worn"), nullptr);
    EXPECT_EQ(library.get("PlayerSkin").texture, "grid");
    EXPECT_EQ(drawn_body().texture, render::texture_id(render::TextureKind::grid));
    const render::colour body3 = drawn_body().tint;

    ASSERT_TRUE(run.click("Skin 5"));
    EXPECT_EQ(run.setting("defaultSkin"), 5);
    EXPECT_EQ(figure()->skin, 5);
    EXPECT_EQ(library.get("PlayerSkin").texture, library.find("Skin5")->texture);
    const render::Material body5 = drawn_body();
    EXPECT_NE(body5.texture, render::texture_id(render::TextureKind::grid));
    EXPECT_NE(body5.tint.r, body3.r) << "skins 3 and 5 must look different";

    run.world().load_scene("MainMenu");
    ASSERT_TRUE(run.until_scene("MainMenu"));
    // The library belongs to the world and survives the scene change. Spoiling the material here
    // proves that entering the level applies the stored skin again and does not rely on what was
    // left behind.
    library.get("PlayerSkin").texture = "grid";  // left over from another look
    run.world().load_scene("GamePlay");
    ASSERT_TRUE(run.until_scene("GamePlay"));
    run.frames(1);
    EXPECT_EQ(figure()->skin, 5);
    EXPECT_NE(run.find("Hud/SkinChooser/Row/Skin 5/Worn"), nullptr);
    EXPECT_EQ(drawn_body().texture, body5.texture);
    EXPECT_EQ(drawn_body().tint.r, body5.tint.r);

    // The exit's cheering figure wears it too, and so does any model with SkinUpdates,
    // whenever it becomes active.
    GameObject* pose = run.find("Levels/Level 00/Exit/WinPose");
    ASSERT_NE(pose, nullptr);
    // No frame follows: the skin is put on as part of activation.
    pose->set_active(true);
    EXPECT_EQ(pose->get_component<FigureRenderer>()->skin, 5);
    GameObject& model = run.world().create_object("Model");
    // Kept inactive while its components are added and PlayerMeshes is filled, so that the first
    // activation finds it complete.
    model.set_active(false);
    auto& model_figure = model.add_component<FigureRenderer>();
    auto& updates = model.add_component<SkinUpdates>();
    updates.PlayerMeshes = {0, 1, 2, 3, 4, 5};
    model.set_active(true);
    EXPECT_EQ(model_figure.skin, 5);
    // Puts a wrong skin on and activates the model again, to show that each activation applies the
    // stored skin and not just the first.
    model_figure.skin = 0;
    model.set_active(false);
    model.set_active(true);
    EXPECT_EQ(model_figure.skin, 5);
}

TEST(Skins, ALockedSkinCannotBeChosenAndAStoredSkinOutOfRangeIsSkinZero) {
    {
        GameRun run("GamePlay", 0);
        run.frames(1);
        ASSERT_TRUE(run.click("Skins"));
        EXPECT_FALSE(run.click("Skin 1"));
        // With -1 as the fallback, a result of 0 shows that skin 0 is really stored and that the
        // refused tap left it alone.
        EXPECT_EQ(run.setting("defaultSkin", -1), 0);
    }
    // The valid indices are 0 to 5, so 6 and -1 are the nearest values outside on either side.
    for (int stored : {6, -1, 1000}) {
        SCOPED_TRACE(stored);
        GameRun run("GamePlay", 0);
        run.settings().set_int("defaultSkin", stored);
        // Created after the first start, so it counts only the warning from the reload that reads
        // the bad value. Although two frames run, that warning may appear just once.
        LogCapture log;
        run.world().load_scene("GamePlay");
        ASSERT_TRUE(run.until_scene("GamePlay"));
        run.frames(2);
        EXPECT_EQ(run.find("Player")->get_component<FigureRenderer>()->skin, 0);
        // The bad value is also replaced in the store, not only ignored for the figure.
        EXPECT_EQ(run.setting("defaultSkin"), 0);
        EXPECT_EQ(log.count("Stored skin " + std::to_string(stored) + " is not one of the six; wearing skin 0"), 1);
    }
    {
        // A value of the wrong type reads as absent too.
        GameRun run("GamePlay", 0);
        run.settings().set_string("defaultSkin", "five");
        run.world().load_scene("GamePlay");
        ASSERT_TRUE(run.until_scene("GamePlay"));
        run.frames(2);
        EXPECT_EQ(run.find("Player")->get_component<FigureRenderer>()->skin, 0);
    }
}

}  // namespace
}  // namespace qs::game
