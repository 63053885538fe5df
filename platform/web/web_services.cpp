#include <emscripten.h>

#include "platform/platform_services.h"
#include "platform/web/fetch_http_client.h"

// clang-format off
EM_JS(int, qs_browser_online, (), {
    return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0;
});

// The settings folder lives on IDBFS, which keeps files in memory until a sync writes
// them to the browser's database. One sync runs at a time; commits during it ask for
// one more afterwards, so the last commit is always written.
EM_JS(void, qs_write_settings_through, (), {
    if (!Module.qsSyncSettings) {
        const s = { busy: false, again: false };
        Module.qsSettingsWrites = 0;
        Module.qsSyncSettings = () => {
            if (s.busy) { s.again = true; return; }
            s.busy = true;
            FS.syncfs(false, (err) => {
                s.busy = false;
                if (err) console.error("Settings: the browser's storage refused the write: " + err);
                else Module.qsSettingsWrites++;
                if (s.again) { s.again = false; Module.qsSyncSettings(); }
            });
        };
    }
    Module.qsSyncSettings();
});
// clang-format on

namespace qs::platform {

namespace {

class BrowserReachability final : public NetworkReachability {
public:
    bool reachable() const override { return qs_browser_online() != 0; }
};

}  // namespace

std::unique_ptr<HttpClient> make_http_client(std::string bundle_root) {
    return std::make_unique<FetchHttpClient>(std::move(bundle_root));
}

std::unique_ptr<NetworkReachability> make_network_reachability() { return std::make_unique<BrowserReachability>(); }

void keep_commits(SettingsStore& store) { store.set_commit_listener([] { qs_write_settings_through(); }); }

}  // namespace qs::platform
