#pragma once
// A small world for cross-promotion: the promotion object, a dynamic and a static box and
// the three placement panels, with a real HTTP server on the loopback address serving
// the data file and the icons, a fixed network answer and a fake installed list.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/background_work.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/promotion/CP_InstalledApps.h"
#include "game/promotion/DynamicDataHandler.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/ItemPromotionGame.h"
#include "game/promotion/promotion_services.h"
#include "game/register.h"
#include "platform/ads_consent.h"
#include "platform/curl_http_client.h"
#include "platform/memory_settings_store.h"
#include "platform/recording_url_opener.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/test_png.h"

namespace qs::game::testing {

using platform::testing::png;

// One record of the data file.
struct Game {
    std::string id = {};
    bool status = true, main = false, level = false, pause = false;
    std::string icon = {};  ///< empty: "/icons/<id>.png" on the server
};

inline const char* kOwnId = "com.quietstep.game";

class PromotionWorld {
public:
    struct Setup {
        std::vector<std::string> installed = {};
        bool eighteen_plus = false;
        bool packages_available = true;
        std::vector<std::string> list4 = {};  ///< ids the main-menu panel leaves out
        platform::HttpLimits data_limits = kDataFileLimits;
        std::optional<bool> consent = true;  ///< the player's answer to the consent question, if asked yet
    };

    PromotionWorld() : PromotionWorld(Setup{}) {}
    explicit PromotionWorld(Setup setup)
        : packages(setup.packages_available ? platform::FakeInstalledPackages(setup.installed)
                                            : platform::FakeInstalledPackages::unavailable()) {
        Log::set_echo(false);
        set_content_root(std::string(QS_TEST_SOURCE_DIR) + "/content");
        register_game_components();
        begin_run();
        settings.three_plus_url = server.url("/QVData_ThreePlus.txt?dl=1");
        settings.eighteen_plus_url = server.url("/QVData_EighteenPlus.txt?dl=1");
        settings.application_id = kOwnId;
        settings.data_limits = setup.data_limits;
        world.set_service<platform::HttpClient>(&http);
        world.set_service<platform::NetworkReachability>(&network);
        world.set_service<platform::InstalledPackages>(&packages);
        world.set_service<platform::UrlOpener>(&urls);
        world.set_service<PromotionSettings>(&settings);
        world.set_service<platform::SettingsStore>(&store);
        if (setup.consent) platform::AdsConsent(store).record(*setup.consent);
        scene_ = scene_text(setup);
        world.add_scene({"Menu", 0, "", [this](World& w, Scene& s) { return load_scene_text(w, s, scene_, "menu.scene"); }});
    }
    ~PromotionWorld() { world.quit(); }

    // Serves a data file listing games, and a picture for each game's icon.
    void publish(const std::vector<Game>& games, const std::string& file = "/QVData_ThreePlus.txt") {
        std::string text = "[";
        for (const Game& g : games) {
            std::string icon = g.icon.empty() ? server.url("/icons/" + g.id + ".png") : g.icon;
            auto b = [](bool v) { return v ? "true" : "false"; };
            text += std::string(text.size() > 1 ? "," : "") + "{\"thumbnail_url\":\"" + icon + "\",\"bundleId\":\"" + g.id +
                    "\",\"status\":" + b(g.status) + ",\"mainMenuAD\":" + b(g.main) + ",\"levelSelectionAD\":" + b(g.level) +
                    ",\"gamePauseAD\":" + b(g.pause) + "}";
            if (g.icon.empty()) server.serve("/icons/" + g.id + ".png", png());
        }
        server.serve(file, text + "]");
    }

    bool open() { return world.open_scene_now("Menu"); }

    // Frames of 1/60 s. Downloads travel over real sockets, so each frame also lets a
    // little wall-clock time pass.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(1.0 / 60.0);
            if (http.in_flight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Runs frames until done() or max_seconds of game time; whether done() came true.
    template <class F>
    bool until(F done, double max_seconds = 20) {
        for (int i = 0; i < static_cast<int>(max_seconds * 60) && !done(); ++i) frames(1);
        return done();
    }
    bool until_loaded() {
        return until([&] { return service() && service()->promotiondataloaded; });
    }
    // Waits until the data file's request (made in the first frames), every download
    // after it and the work done on what came (parsing, decoding) have ended.
    bool until_quiet() {
        frames(2);
        return until([&] { return http.in_flight() == 0 && BackgroundWork::of(world).outstanding() == 0; });
    }

    InGamePromotion* service() { return world.find_component<InGamePromotion>(); }
    GameObject& find(const std::string& path) {
        GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        return *find(path).get_component<T>();
    }

    // The ids of the copies under a box or panel that show now (opacity 1).
    std::vector<std::string> shown(const std::string& path) {
        std::vector<std::string> ids;
        for (const auto& c : find(path).children())
            if (auto* item = c->get_component<ItemGame>())
                if (auto* g = c->get_component<CanvasGroup>(); g && g->alpha == 1 && g->interactable) ids.push_back(item->myData.bundleId);
        return ids;
    }
    std::size_t copies(const std::string& path) {
        std::size_t n = 0;
        for (const auto& c : find(path).children()) n += c->get_component<ItemGame>() ? 1 : 0;
        return n;
    }

    platform::testing::LoopbackServer server;
    platform::FakeInstalledPackages packages;
    PromotionSettings settings;
    platform::CurlHttpClient http;
    platform::FixedReachability network{true};
    platform::RecordingUrlOpener urls;
    platform::MemorySettingsStore store;
    World world{7};

private:
    static std::string scene_text(const Setup& s) {
        std::string list4;
        for (const auto& id : s.list4) list4 += "\"" + id + "\" ";
        return std::string(R"(
object Promotion {
    crossPromotionStaticData { }
    object InstalledApps { CP_InstalledApps { } }
    object Service { InGamePromotion { IsGameForEighteenPlusUsers = )") +
               (s.eighteen_plus ? "true" : "false") + R"( item_Game = "templates/PromoItem.tpl" } }
}
object Ui {
    Canvas { }
    RectTransform { size = (0, 0) }
    object Dynamic { RectTransform { size = (100, 100) } ItemPromotionGame { mode = "Dynamic" } }
    object Featured {
        RectTransform { size = (100, 100) }
        CanvasGroup { alpha = 0 interactable = false blocksRaycasts = false }
        ItemPromotionGame { mode = "Static" parent = @Ui/Featured:CanvasGroup }
        object Frame { RectTransform { size = (0, 0) } }
        object Title { RectTransform { size = (0, 0) } }
        object Close { RectTransform { size = (20, 20) } Button { } }
    }
    object MainPanel { RectTransform { size = (100, 100) } DynamicDataHandler_mainMenuAD { List4 = [ )" +
               list4 + R"(] } }
    object LevelPanel { RectTransform { size = (100, 100) } DynamicDataHandler_levelSelectionAD { } }
    object PausePanel { RectTransform { size = (100, 100) } DynamicDataHandler_gamePauseAD { } }
}
)";
    }

    std::string scene_;
};

}  // namespace qs::game::testing
