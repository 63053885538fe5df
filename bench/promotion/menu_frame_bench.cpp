// The main menu's frame while the promotion's downloads are on the wire, against the
// same menu with none in flight: polling curl each frame must not show in the frame.
// A real server on the loopback address serves the data file; in the first case it
// never answers for the icons, so four transfers (the most promotion keeps open at once)
// stay open the whole time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/runner.h"
#include "bench/common/gameplay_options.h"
#include "bench/common/count_allocations.h"
#include "engine/core/log.h"
#include "platform/ads_consent.h"
#include "platform/http_client.h"
#include "platform/settings_store.h"
#include "platform/network_reachability.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/test_png.h"

namespace qs::app {
namespace {

void BM_MenuFrame(benchmark::State& state) {
    const bool in_flight = state.range(0) != 0;
    Log::set_echo(false);
    platform::testing::LoopbackServer server;
    std::string file = "[";
    for (int i = 0; i < 8; ++i) {
        std::string icon = "/icons/" + std::to_string(i) + ".png";
        if (in_flight) server.hang(icon);
        else server.serve(icon, platform::testing::png(64, 64));
        file += std::string(i ? "," : "") + R"({"bundleId":"com.qv.game)" + std::to_string(i) + R"(","thumbnail_url":")" + server.url(icon) +
                R"(","status":true,"mainMenuAD":true,"levelSelectionAD":true,"gamePauseAD":true})";
    }
    server.serve("/QVData_ThreePlus.txt", file + "]");

    Runner runner(bench::menu_options(server.url("/QVData_ThreePlus.txt?dl=1")));
    if (!runner.start()) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    // The loopback address is all this needs, whatever the machine's network.
    platform::FixedReachability reachable(true);
    runner.world().set_service<platform::NetworkReachability>(&reachable);
    // Remote icons wait for the player's yes to consent.
    platform::AdsConsent(*runner.world().service<platform::SettingsStore>()).record(true);
    auto* http = runner.world().service<platform::HttpClient>();
    // Past the data file and the panels' five seconds; the icons arrive (given the
    // wall-clock time the sockets need) or hang.
    for (int i = 0; i < 400; ++i) runner.step(1.0 / 60);
    for (int i = 0; i < 2000 && !in_flight && http->in_flight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runner.step(1.0 / 60);
    }
    if ((http->in_flight() > 0) != in_flight) {
        state.SkipWithError("the downloads are not in the state this case measures");
        return;
    }
    qs::bench::measure_allocations(state, "allocations_per_frame", [&] { runner.step(1.0 / 60); });
    state.counters["downloads_in_flight"] = static_cast<double>(http->in_flight());
}
BENCHMARK(BM_MenuFrame)->ArgName("in_flight")->Arg(0)->Arg(1);

}  // namespace
}  // namespace qs::app
