/*
 * Drives the cross-promotion service from data file to filled boxes inside a PromotionWorld. A
 * test sets up the loopback server, opens the menu scene, runs frames until a condition holds,
 * then reads the service's lists, the copies in the boxes, the server's hit counts and the
 * captured log. What the server, the network and the installed packages answer is fixed before
 * open(), because the scan and the download start in the frames that follow it. The last tests
 * need no scene and call the address, package-name and marker checks directly.
 */
#include "tests/game/promotion/promotion_fixture.h"

namespace qs::game {
namespace {

using testing::Game;
using testing::PromotionWorld;

// The flags follow the field order of Game: status, main, level, pause. Bravo is therefore
// eligible for the featured box and the pause panel but for neither of the other two panels.
const Game A{"com.qv.alpha", true, true, true, true};
const Game B{"com.qv.bravo", true, false, false, true};
const Game C{"com.qv.charlie", true, true, false, false};

// Its own game and an installed one never become items, wherever they stand in the list
// and whichever box asks first: the featured pick cannot land on an installed game.
TEST(InGamePromotion, SkipsItsOwnGameAndAnInstalledOneFromTheStart) {
    // The second package carries no maker's marker, so the scan drops it and one installed game
    // remains to be matched against the file.
    PromotionWorld w({.installed = {"com.qv.charlie", "com.example.notours"}});
    // Both games to be skipped stand ahead of the wanted ones. Four records thus give two items,
    // with alpha at index 0 and bravo at index 1.
    w.publish({{testing::kOwnId}, C, A, B});
    ASSERT_TRUE(w.open());
    InGamePromotion& s = *w.service();
    // Before anyone has asked for the games.
    ASSERT_TRUE(w.until([&] { return !s.ref_games.empty(); }));
    ASSERT_EQ(s.ref_games.size(), 2u) << "one item a game, this game's own and the installed one left out";
    EXPECT_EQ(s.ref_games[0]->myData.bundleId, "com.qv.alpha");
    EXPECT_EQ(s.data.size(), 4u) << "the parsed file keeps every record";
    EXPECT_EQ(CP_InstalledApps::Installed_gamesOnDevicePKGn, std::vector<std::string>{"com.qv.charlie"})
        << "only the maker's packages are kept";
    ASSERT_TRUE(w.until([&] { return s.all_icons_ready(); }));
    // One draw could miss the installed game by luck, so the pick is repeated twenty times.
    for (int i = 0; i < 20; ++i) EXPECT_NE(s.GetItemGame()->myData.bundleId, "com.qv.charlie");
    ASSERT_TRUE(w.until_loaded());
    // The second call must return the same two games. Filtering again on a later call must neither
    // shrink the list nor move it.
    for (int call = 0; call < 2; ++call) {
        auto& games = s.GetAllGames();
        ASSERT_EQ(games.size(), 2u);
        EXPECT_EQ(&games, &s.ref_games) << "the service's own list, not a copy";
        EXPECT_EQ(games[1]->myData.bundleId, "com.qv.bravo");
    }
    EXPECT_EQ(w.copies("Ui/Dynamic"), 2u);
}

TEST(InGamePromotion, TheFeaturedGameIsOneWhoseStatusIsTrueAndNoneMeansNothing) {
    {
        PromotionWorld w;
        // Bravo alone has a true status, so whatever way the pick is made it has one possible
        // result.
        w.publish({{"com.qv.alpha", false}, {"com.qv.bravo", true}, {"com.qv.charlie", false}});
        w.open();
        ASSERT_TRUE(w.until_loaded());
        for (int i = 0; i < 20; ++i) EXPECT_EQ(w.service()->GetItemGame()->myData.bundleId, "com.qv.bravo");
    }
    // The block above has already destroyed the first world. CP_InstalledApps keeps its list and
    // its checked flag in statics, so two worlds alive at once would share them.
    PromotionWorld w;
    w.publish({{"com.qv.alpha", false}, {"com.qv.bravo", false}});
    w.open();
    // Loading still completes here: a false status bars a game from the featured box, not from
    // becoming an item.
    ASSERT_TRUE(w.until_loaded());
    EXPECT_EQ(w.service()->GetItemGame(), nullptr) << "returns at once when no item is eligible";
    EXPECT_EQ(w.component<CanvasGroup>("Ui/Featured").alpha, 0) << "the static box is never shown";
    EXPECT_EQ(w.copies("Ui/Featured"), 0u);
}

TEST(InGamePromotion, WhatTheAudienceAndTheFilesContentDecide) {
    struct Case {
        const char* name;
        bool eighteen_plus;
        std::vector<std::string> installed;
        const char* three_plus;    ///< the 3+ file's text, nullptr: none
        const char* eighteen;      ///< the 18+ file's text
        std::size_t records;  ///< read from the file
        bool loaded;
    } cases[] = {
        {"the 0 file", false, {}, "0", nullptr, 0, false},
        {"the 18+ file is fetched", true, {}, "[]", R"([{"bundleId":"com.qv.adult","thumbnail_url":""}])", 1, true},
        {"all installed", false, {"com.qv.alpha", "com.qv.bravo"},
         R"([{"bundleId":"com.qv.alpha"},{"bundleId":"com.qv.bravo"}])", nullptr, 2, true},
    };
    for (const Case& c : cases) {
        PromotionWorld w({.installed = c.installed, .eighteen_plus = c.eighteen_plus});
        // A null text leaves the path unserved. The 18+ case does serve an empty 3+ list, so
        // fetching the wrong file would show up as zero records and a hit on the wrong path.
        if (c.three_plus) w.server.serve("/QVData_ThreePlus.txt", c.three_plus);
        if (c.eighteen) w.server.serve("/QVData_EighteenPlus.txt", c.eighteen);
        w.open();
        // Six seconds outlast the five-second wait after the data, so a false flag afterwards
        // means loading was refused and not merely unfinished. until_loaded() would not do, since
        // the "0" case does not load.
        w.seconds(6);
        ASSERT_NE(w.service(), nullptr) << c.name;
        EXPECT_EQ(w.service()->data.size(), c.records) << c.name;
        EXPECT_EQ(w.service()->promotiondataloaded, c.loaded) << c.name;
        // The settings carry "?dl=1" on both addresses while the hits are asked for without it, so
        // the count goes by path alone.
        EXPECT_EQ(w.server.hits("/QVData_ThreePlus.txt"), c.eighteen_plus ? 0 : 1) << c.name;
        EXPECT_EQ(w.server.hits("/QVData_EighteenPlus.txt"), c.eighteen_plus ? 1 : 0) << c.name;
        // This holds for the "all installed" case alone: two records are read and loading
        // completes, yet no item is left. The list is asked for twice because an already empty one
        // must stay empty.
        if (!c.installed.empty()) {
            EXPECT_TRUE(w.service()->ref_games.empty()) << c.name << ": the panels' first call emptied it";
            EXPECT_TRUE(w.service()->GetAllGames().empty()) << c.name;
            EXPECT_TRUE(w.service()->GetAllGames().empty()) << c.name;
            EXPECT_EQ(w.copies("Ui/MainPanel"), 0u) << c.name;
        }
    }
}

TEST(InGamePromotion, WaitsForTheScanAndForANetwork) {
    {
        // With no package list to read, the scan does not report itself done, and the service
        // waits on that flag before it requests the file.
        PromotionWorld w({.packages_available = false});
        w.publish({A});
        LogCapture log;
        w.open();
        w.seconds(6);
        EXPECT_FALSE(CP_InstalledApps::installedAppChecked);
        EXPECT_EQ(w.server.hits("/QVData_ThreePlus.txt"), 0) << "nothing is fetched before the scan is done";
        EXPECT_TRUE(log.contains("The installed apps cannot be listed here; promotion stays off", LogLevel::warning));
    }
    PromotionWorld w;
    // The scan succeeds in this world, so the missing network is the one thing holding the request
    // back. Six seconds are 360 frames, and the count of 1 shows that the message is not repeated
    // on each of them.
    w.network.set(false);
    w.publish({A});
    LogCapture log;
    w.open();
    w.seconds(6);
    EXPECT_EQ(log.count("Error. Check internet connection!"), 1);
    EXPECT_EQ(w.server.hits("/QVData_ThreePlus.txt"), 0);
    EXPECT_FALSE(w.service()->promotiondataloaded);
}

TEST(InGamePromotion, ABadDataFileCreatesNothingAndSaysSoOnce) {
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in the table.
    struct Case {
        const char* name;
        void (*serve)(platform::testing::LoopbackServer&);
    } cases[] = {
        {"not found", [](auto& s) { s.fail("/QVData_ThreePlus.txt", 404); }},
        {"a server that never answers", [](auto& s) { s.hang("/QVData_ThreePlus.txt"); }},
        {"over the cap", [](auto& s) { s.serve("/QVData_ThreePlus.txt", "[" + std::string(3000, ' ') + "]"); }},
        {"cut off in transit", [](auto& s) { s.cut_off("/QVData_ThreePlus.txt", R"([{"bundleId":"com.qv.alpha"},)", 200); }},
        {"cut off at the source", [](auto& s) { s.serve("/QVData_ThreePlus.txt", R"([{"bundleId":"com.qv.alpha"},{"bun)"); }},
        {"malformed", [](auto& s) { s.serve("/QVData_ThreePlus.txt", R"([{bundleId: com.qv.alpha}])"); }},
        {"not an array", [](auto& s) { s.serve("/QVData_ThreePlus.txt", R"({"bundleId":"com.qv.alpha"})"); }},
        {"redirected to ftp", [](auto& s) { s.redirect("/QVData_ThreePlus.txt", "ftp://127.0.0.1/QVData_ThreePlus.txt"); }},
        {"a NUL after valid JSON",
         [](auto& s) { s.serve("/QVData_ThreePlus.txt", std::string(R"([{"bundleId":"com.qv.alpha"}])") + '\0' + "junk"); }},
    };
    for (const Case& c : cases) {
        // The short total_timeout ends the unanswered request soon. The 2048-byte cap is what the
        // padded body breaks: a bracket, 3000 spaces and a bracket make 3002 bytes of otherwise
        // valid empty array, so size is the one ground for rejecting it.
        PromotionWorld w({.data_limits = {.connect_timeout = 1, .total_timeout = 0.5, .max_bytes = 2048, .max_redirects = 3}});
        c.serve(w.server);
        LogCapture log;
        w.open();
        ASSERT_TRUE(w.until_quiet()) << c.name;
        // The request has ended by now. The extra six seconds give a late load, or a second
        // message, the time to appear.
        w.seconds(6);
        EXPECT_TRUE(w.service()->ref_games.empty()) << c.name;
        EXPECT_FALSE(w.service()->promotiondataloaded) << c.name;
        // The wording differs with the cause, so lines are counted by the words they share. Zero
        // would mean a silent failure, two a repeated one.
        int said = 0;
        for (const auto& l : log.lines()) said += l.text.find("promotion data") != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, 1) << c.name;
        EXPECT_EQ(w.copies("Ui/MainPanel"), 0u) << c.name;
    }
}

// The server's "no promotion now" is "0" however its line ends: nothing made, nothing said.
TEST(InGamePromotion, AZeroBodyMeansNoPromotionWhateverItsLineEnd) {
    for (const char* body : {"0", "0\n", "0\r\n", " 0 \n"}) {
        PromotionWorld w;
        w.server.serve("/QVData_ThreePlus.txt", body);
        LogCapture log;
        w.open();
        ASSERT_TRUE(w.until_quiet()) << body;
        w.seconds(6);
        EXPECT_FALSE(w.service()->promotiondataloaded) << body;
        // Lines at other levels may appear; the point is that an intended "no promotion" is not
        // reported as a problem.
        for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::warning) << body << ": " << l.text;
    }
}

// The five seconds after the data run on wall time: a menu paused at time scale 0 still
// gets its promotion, five seconds after the items were made.
TEST(InGamePromotion, APausedMenuStillGetsItsPromotionAfterFiveSeconds) {
    PromotionWorld w;
    w.publish({A});
    w.open();
    // Set before the first frame runs, so the download, the making of the items and the wait all
    // pass at time scale 0.
    w.world.set_time_scale(0);
    ASSERT_TRUE(w.until([&] { return !w.service()->ref_games.empty(); }));
    const double made = w.world.unscaled_time();
    ASSERT_TRUE(w.until_loaded());
    // until() looks once a frame, so either moment can be seen up to a frame late. The tolerance
    // is that one frame, plus a sliver for rounding in the summed frame times.
    EXPECT_NEAR(w.world.unscaled_time() - made, 5, 1.0 / 60 + 1e-9);
    w.world.set_time_scale(1);
}

TEST(InGamePromotion, WrongTypesReadAsMissingAndBadIdsAreLeftOut) {
    PromotionWorld w;
    w.server.serve("/icons/a.png", testing::png());
    // Seven entries leave two items. The five dropped are the number, the id with "&", the path,
    // the id with control characters and the bare text. The number reads as an empty id, which is
    // why '' heads the samples in the warning.
    w.server.serve("/QVData_ThreePlus.txt", R"([
        {"bundleId": "com.qv.alpha", "thumbnail_url": ")" + w.server.url("/icons/a.png") + R"(", "status": "yes", "mainMenuAD": 1},
        {"bundleId": 42, "status": true},
        {"bundleId": "com.qv.x&id=evil", "status": true},
        {"bundleId": "../../etc", "status": true},
        {"bundleId": "com.qv.x\n[info] forged line\u001b[2J", "status": true},
        "just text",
        {"bundleId": "com.qv.bravo", "status": true, "gamePauseAD": true, "extra": [1, 2]}
    ])");
    LogCapture log;
    w.open();
    ASSERT_TRUE(w.until_loaded());
    auto& games = w.service()->ref_games;
    ASSERT_EQ(games.size(), 2u);
    const GameAttributesServer& alpha = games[0]->myData;
    EXPECT_EQ(alpha.bundleId, "com.qv.alpha");
    EXPECT_FALSE(alpha.status) << "a text where a flag belongs reads as false";
    EXPECT_FALSE(alpha.mainMenuAD);
    EXPECT_TRUE(games[1]->myData.gamePauseAD);
    // Three fields have the wrong type (status, mainMenuAD and one bundleId), yet one line covers
    // them. The five unusable ids share another.
    int typed = 0, dropped = 0;
    for (const auto& l : log.lines()) {
        typed += l.text.find("wrong type") != std::string::npos ? 1 : 0;
        dropped += l.text.find("not a package name") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(typed, 1) << "one warning for the file";
    EXPECT_EQ(dropped, 1) << "one warning for the file's unusable ids";
    EXPECT_TRUE(log.contains("5 promoted game(s) left out: not a package name ('', 'com.qv.x&id=evil', '../../etc', ...)",
                             LogLevel::warning));
    // Plain letters need no escaping, so the drop from 500 characters to 83 comes from the length
    // cap alone.
    EXPECT_EQ(for_log(std::string(500, 'a')).size(), 83u) << "and cut short";
}

// The file's text reaches the log escaped.
TEST(InGamePromotion, AForgedIdReachesTheLogEscaped) {
    PromotionWorld w;
    w.server.serve("/QVData_ThreePlus.txt", R"([{"bundleId": "com.qv.x\n[info] forged line\u001b[2J"}])");
    LogCapture log;
    w.open();
    ASSERT_TRUE(w.until_quiet());
    EXPECT_TRUE(log.contains("1 promoted game(s) left out: not a package name ('com.qv.x\\x0a[info] forged line\\x1b[2J')",
                             LogLevel::warning));
}

// A list of thousands: the first max_games usable games become items, the rest are
// dropped with one line, and every bad record together with one more.
TEST(InGamePromotion, AHugeListIsCutToItsFirstGamesAndSaidOnce) {
    // The 3000 records come to less than 200 KB, well inside the 1 MiB cap, so the cut tested here
    // is the one on games and not the one on bytes.
    PromotionWorld w({.data_limits = {.connect_timeout = 10, .total_timeout = 20, .max_bytes = 1 << 20, .max_redirects = 3}});
    std::string text = "[";
    // Odd numbers get a usable id and even ones a bad id, 1500 of each. The first 48 usable are
    // g1, g3 and so on to g95 (2 * 47 + 1), and 1500 - 48 = 1452 are dropped.
    for (int i = 0; i < 3000; ++i)
        text += std::string(i ? "," : "") + R"({"bundleId":")" + (i % 2 ? "com.qv.g" + std::to_string(i) : "bad id") +
                R"(","thumbnail_url":"content:none.png"})";
    w.server.serve("/QVData_ThreePlus.txt", text + "]");
    LogCapture log;
    w.open();
    ASSERT_TRUE(w.until_quiet());
    EXPECT_EQ(w.service()->ref_games.size(), 48u);
    EXPECT_EQ(w.service()->ref_games[0]->myData.bundleId, "com.qv.g1");
    EXPECT_EQ(w.service()->ref_games[47]->myData.bundleId, "com.qv.g95");
    EXPECT_TRUE(log.contains("The promotion data lists more games than are promoted: the first 48 are kept, 1452 dropped",
                             LogLevel::warning));
    int bad_ids = 0;
    for (const auto& l : log.lines()) bad_ids += l.text.find("not a package name") != std::string::npos ? 1 : 0;
    EXPECT_EQ(bad_ids, 1);
    // 48 items were made and this line sums up 45, which leaves three icons for the lines before
    // it.
    EXPECT_TRUE(log.contains("... and 45 more promotion icon(s) could not be used", LogLevel::warning));
    EXPECT_LE(log.lines().size(), 8u) << "not one line a record";
}

// Icons come only from the list's own origin or a host the build allows, after the player
// said yes to consent, and no more than four at once.
TEST(ItemGame, IconsComeFromAllowedHostsAfterConsentFourAtATime) {
    const std::vector<std::string> hosts = {"cdn.example.org", "img.example.net:8443"};
    struct Case {
        const char* icon;
        bool allowed;
    } cases[] = {{"http://127.0.0.1:1/a.png", false},           // the list's host, another port
                 {"https://cdn.example.org/a.png", true},       // an allowed host, any port
                 {"https://CDN.example.org:9000/a.png", true},
                 {"https://img.example.net:8443/a.png", true},  // an allowed host and port
                 {"https://img.example.net/a.png", false},
                 {"https://evil.example.com/a.png", false},
                 {"https://cdn.example.org.evil.com/a.png", false},
                 {"https://user@evil.example.com/a.png", false},
                 {"ftp://cdn.example.org/a.png", false}};
    // The whole host is compared, so an allowed name as a mere prefix fails, and whatever precedes
    // "@" does not count as host. An entry with a port matches that port alone: https without one
    // means 443, not 8443.
    for (const auto& c : cases) EXPECT_EQ(icon_address_allowed(c.icon, "http://127.0.0.1:8080/list.txt", hosts), c.allowed) << c.icon;
    EXPECT_TRUE(icon_address_allowed("http://127.0.0.1:8080/i/a.png", "http://127.0.0.1:8080/list.txt"));
    // Same origin despite the spelling: the scheme ignores case, and port 80 is the http default
    // the list's address leaves out.
    EXPECT_TRUE(icon_address_allowed("HTTP://127.0.0.1:80/i/a.png", "http://127.0.0.1/list.txt"));

    std::vector<Game> games;
    for (int i = 0; i < 10; ++i) games.push_back({"com.qv.g" + std::to_string(i)});
    // No answer is stored yet, which differs from a refusal. The items must still be made from the
    // list, without requesting their icons.
    PromotionWorld w({.consent = std::nullopt});
    w.publish(games);
    w.open();
    w.seconds(2);
    ASSERT_EQ(w.service()->ref_games.size(), 10u);
    for (const auto& g : games) EXPECT_EQ(w.server.hits("/icons/" + g.id + ".png"), 0) << "not before consent";
    // Written to the store the running world already uses, so the waiting downloads must notice
    // the answer without the scene being reopened.
    platform::AdsConsent(w.store).record(true);
    int most = 0;
    // The condition is checked between frames, so the peak is sampled there. Ten icons for four
    // slots make the limit bite: exactly 4 shows both that the slots fill and that no fifth
    // download starts.
    ASSERT_TRUE(w.until([&] {
        most = std::max(most, w.service()->icon_downloads());
        return w.service()->all_icons_ready();
    }));
    EXPECT_EQ(most, 4);
    EXPECT_EQ(w.service()->icon_downloads(), 0) << "every slot given back";
}

// A name needs at least two parts joined by single dots, each starting with a letter. Digits and
// underscores may follow within a part; anything outside ASCII fails.
TEST(PackageNames, OnlyDottedJavaStyleNamesPass) {
    for (const char* good : {"com.qv.alpha", "a.b", "com.brisk.plays.Run_2"}) EXPECT_TRUE(is_package_name(good)) << good;
    for (const char* bad : {"", "alpha", "com..qv", ".com.qv", "com.qv.", "com.1qv", "com.qv/../x", "com.qv x", "com.qv?id=1",
                            "com.qv%20", "com.qv.ä"})
        EXPECT_FALSE(is_package_name(bad)) << bad;
}

// The marker may stand in the middle of the name and run on into longer words, as in
// "com.qvn.racer". Case matters, and a dot inside the marker breaks the match.
TEST(CP_InstalledApps, KeepsThePackagesWhoseNameHoldsAMakersMarkerAnywhere) {
    struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"com.qv.mazerunner", true},   {"org.example.com.qvstuff", true}, {"com.qvn.racer", true},
        {"com.pellumiraltd.x", true},  {"com.brisk.plays", true},         {"com.QV.upper", false},
        {"com.example.other", false},  {"com.q.v", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CP_InstalledApps::is_makers_package(c.name), c.ours) << c.name;
}

}  // namespace
}  // namespace qs::game
