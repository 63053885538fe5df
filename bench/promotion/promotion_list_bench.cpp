// A promotion list far larger than promotion keeps (thousands of games, each with a
// 1024 px icon), served by a real server on the loopback address to the main menu: the
// longest frame from the data file's arrival until every icon has settled, and the
// process's resident memory then. The limits make both independent of the list's length.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "app/runner.h"
#include "bench/common/gameplay_options.h"
#include "engine/core/log.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/promotion_services.h"
#include "platform/ads_consent.h"
#include "platform/http_client.h"
#include "platform/network_reachability.h"
#include "platform/settings_store.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/test_png.h"

namespace qs::app {
namespace {

double resident_mib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_PromotionList(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    const int icon_px = static_cast<int>(state.range(1));
    Log::set_echo(false);
    platform::testing::LoopbackServer server;
    server.serve("/icon.png", platform::testing::png(icon_px, icon_px));
    std::string file = "[";
    for (int i = 0; i < games; ++i)
        file += std::string(i ? "," : "") + R"({"bundleId":"com.qv.game)" + std::to_string(i) + R"(","thumbnail_url":")" +
                server.url("/icon.png?" + std::to_string(i)) + R"(","status":true,"mainMenuAD":true})";
    server.serve("/QVData_ThreePlus.txt", file + "]");

    for (auto _ : state) {
        Runner runner(bench::menu_options(server.url("/QVData_ThreePlus.txt?dl=1")));
        if (!runner.start()) {
            state.SkipWithError("the main menu did not open");
            return;
        }
        platform::FixedReachability reachable(true);
        runner.world().set_service<platform::NetworkReachability>(&reachable);
        platform::AdsConsent(*runner.world().service<platform::SettingsStore>()).record(true);
        // Lists this long pass the shipped 256 KiB cap only with short records: the cap is
        // raised so the games' own limits are what is measured.
        runner.world().service<game::PromotionSettings>()->data_limits.max_bytes = 16 << 20;
        auto* service = runner.world().find_component<game::InGamePromotion>();
        double longest = 0;
        int frames = 0;
        for (; frames < 20000 && !(service && service->all_icons_ready()); ++frames) {
            const auto t0 = std::chrono::steady_clock::now();
            runner.step(1.0 / 60);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (!service) service = runner.world().find_component<game::InGamePromotion>();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["items"] = service ? static_cast<double>(service->ref_games.size()) : 0;
        state.counters["frames_to_settle"] = frames;
        state.counters["resident_MiB"] = resident_mib();
    }
}
// 6,000 and 10,000 small records; 2,500 records with 1024 px icons.
BENCHMARK(BM_PromotionList)->ArgNames({"games", "icon_px"})->Args({6000, 64})->Args({10000, 64})->Args({2500, 1024})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qs::app
