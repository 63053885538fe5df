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
// The page's safe-area insets in CSS pixels (a phone browser's dp), left, top, right,
// bottom: a hidden probe padded by env(safe-area-inset-*), read back from its computed
// style. The page asks for viewport-fit=cover, so the canvas runs under the notch.
EM_JS(void, qs_safe_area_insets, (float* out), {
    let p = Module.qsSafeProbe;
    if (!p && typeof document !== "undefined" && document.body) {
        p = document.createElement("div");
        p.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
            "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
        document.body.appendChild(p);
        Module.qsSafeProbe = p;
    }
    const cs = p ? getComputedStyle(p) : null;
    const v = cs ? [cs.paddingLeft, cs.paddingTop, cs.paddingRight, cs.paddingBottom] : [];
    for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(v[i]) || 0;
});
// clang-format on

namespace qs::platform {

namespace {

class BrowserReachability final : public NetworkReachability {
public:
    bool reachable() const override { return qs_browser_online() != 0; }
};

class BrowserSafeArea final : public SafeArea {
public:
    SafeInsets insets() override {
        // A style read costs the page a layout: twice a second is soon enough for a phone
        // that was turned.
        if (frames_++ % 30 == 0) {
            float v[4] = {};
            qs_safe_area_insets(v);
            last_ = {v[0], v[1], v[2], v[3]};
        }
        return last_;
    }

private:
    unsigned frames_ = 0;
    SafeInsets last_;
};

}  // namespace

std::unique_ptr<HttpClient> make_http_client(std::string bundle_root) {
    return std::make_unique<FetchHttpClient>(std::move(bundle_root));
}

std::unique_ptr<NetworkReachability> make_network_reachability() { return std::make_unique<BrowserReachability>(); }

void keep_commits(SettingsStore& store) { store.set_commit_listener([] { qs_write_settings_through(); }); }

std::unique_ptr<SafeArea> make_safe_area() { return std::make_unique<BrowserSafeArea>(); }

}  // namespace qs::platform
