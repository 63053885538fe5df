/*
 * Runs downloads through the browser's fetch and carries their results into HttpRequest objects.
 * The script half works asynchronously and leaves the outcome in a page-wide table; get() starts
 * an entry there and keeps its id, and advance() polls that id, copies the body or message out,
 * closes the entry and finishes the request. Copying has to come before closing, since closing
 * deletes the entry. Bundled addresses skip the table and are read on the next advance().
 */
#include "platform/web/fetch_http_client.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/bundled_url.h"

// The page keeps each fetch in a table by id; the game asks after it once a frame.
// States: 0 under way, 1 answered (status and body kept), 2 failed (message kept).
// clang-format off
EM_JS(int, qs_fetch_start, (const char* url, double connect_ms, double total_ms, double cap), {
    const table = Module.qsFetches || (Module.qsFetches = { next: 1, all: new Map() });
    const id = table.next++;
    const f = { state: 0, status: 0, body: null, error: "", abort: new AbortController() };
    table.all.set(id, f);
    const fail = (why, status) => {
        if (f.state !== 0) return;
        f.state = 2; f.error = why; f.status = status || f.status;
        f.abort.abort();
    };
    const total = setTimeout(() => fail("the whole transfer took longer than " + total_ms + " ms"), total_ms);
    const connect = setTimeout(() => fail("no answer within " + connect_ms + " ms"), connect_ms);
    (async () => {
        try {
            // The address is decoded before the first await, while qs_fetch_start is still
            // running, so the caller's pointer need not outlive the call.
            const r = await fetch(UTF8ToString(url), { signal: f.abort.signal, redirect: "follow",
                                                       credentials: "omit", cache: "no-store" });
            clearTimeout(connect);
            f.status = r.status;
            if (!/^https?:/i.test(r.url || "http:")) return fail("redirected to an address that is not http or https");
            // A missing header gives 0 and a malformed one NaN; neither exceeds the cap, so the
            // count of streamed bytes below decides.
            const declared = Number(r.headers.get("Content-Length"));
            if (declared > cap) return fail("too big");
            const reader = r.body.getReader();
            const parts = []; let size = 0;
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                size += value.length;
                // Exactly cap bytes pass. With a cap of 1000, two chunks of 600 fail at the
                // second, before it is kept.
                if (size > cap) return fail("too big");
                parts.push(value);
            }
            const body = new Uint8Array(size); let at = 0;
            for (const p of parts) { body.set(p, at); at += p.length; }
            // A timeout or a close may have settled the transfer during an await; its outcome
            // stands and this body is dropped.
            if (f.state === 0) { f.body = body; f.state = 1; }
        } catch (e) {
            // An abort also ends up here, but the state is no longer 0 by then, so fail() keeps
            // the first message.
            fail(String(e && e.message || e));
        } finally {
            clearTimeout(connect); clearTimeout(total);
        }
    })();
    return id;
});

// An unknown id reads as failed, so a poll cannot wait on it for ever.
EM_JS(int, qs_fetch_state, (int id), {
    const f = Module.qsFetches && Module.qsFetches.all.get(id);
    return f ? f.state : 2;
});

EM_JS(int, qs_fetch_status, (int id), {
    const f = Module.qsFetches.all.get(id);
    return f ? f.status : 0;
});

EM_JS(int, qs_fetch_size, (int id), {
    const f = Module.qsFetches.all.get(id);
    return f && f.body ? f.body.length : 0;
});

EM_JS(void, qs_fetch_copy_body, (int id, char* out), {
    const f = Module.qsFetches.all.get(id);
    if (f && f.body) HEAPU8.set(f.body, out);
});

EM_JS(void, qs_fetch_copy_error, (int id, char* out, int size), {
    const f = Module.qsFetches.all.get(id);
    stringToUTF8(f ? f.error : "no such transfer", out, size);
});

// The state changes before the abort so that the rejection it causes finds the transfer already
// settled.
EM_JS(void, qs_fetch_close, (int id), {
    const f = Module.qsFetches && Module.qsFetches.all.get(id);
    if (!f) return;
    if (f.state === 0) { f.state = 2; f.abort.abort(); }
    Module.qsFetches.all.delete(id);
});
// clang-format on

namespace qs::platform {

FetchHttpClient::FetchHttpClient(std::string bundle_root) : bundle_root_(std::move(bundle_root)) {}

FetchHttpClient::~FetchHttpClient() {
    for (Transfer& t : transfers_)
        if (t.id) qs_fetch_close(t.id);
}

std::shared_ptr<HttpRequest> FetchHttpClient::get(std::string url, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    if (is_bundled_url(request->url())) {
        bundled_.push_back({request, 0, limits.max_bytes});
        return request;
    }
    if (!is_http_url(request->url())) {
        finish(*request, HttpResult::failure("only http and https addresses are fetched"));
        return request;
    }
    // Seconds become milliseconds, 2.5 giving 2500, and a negative limit counts as 0.
    const double connect_ms = std::max(0.0, limits.connect_timeout) * 1000;
    const double total_ms = std::max(0.0, limits.total_timeout) * 1000;
    int id = qs_fetch_start(request->url().c_str(), connect_ms, total_ms, static_cast<double>(limits.max_bytes));
    transfers_.push_back({request, id, limits.max_bytes});
    return request;
}

void FetchHttpClient::advance() {
    for (Transfer& b : bundled_) finish(*b.request, read_bundled(bundle_root_, b.request->url(), b.cap));
    bundled_.clear();
    for (Transfer& t : transfers_) {
        // Only transfers_ still holds the request, so nobody can read the result and the download
        // is stopped.
        if (t.request.use_count() == 1) {
            qs_fetch_close(t.id);
            // Zero marks the entry for the erase after the loop; erasing here would disturb the
            // iteration.
            t.id = 0;
            finish(*t.request, HttpResult::failure("abandoned: nothing awaits it any more"));
            continue;
        }
        const int state = qs_fetch_state(t.id);
        if (state == 0) continue;
        HttpResult r;
        r.status = qs_fetch_status(t.id);
        if (state == 2) {
            char error[256];
            qs_fetch_copy_error(t.id, error, sizeof error);
            // The script's fixed words "too big" are swapped for a message that includes the cap;
            // other messages pass through, cut to 255 bytes.
            r.error = std::string(error) == "too big" ? over_cap_error(t.cap) : error;
        } else if (r.status >= 400) {
            // fetch resolves normally on an HTTP error, so a 404 arrives as state 1 and is turned
            // into a failure here, its body left uncopied.
            r.error = "the server answered HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body.resize(static_cast<std::size_t>(qs_fetch_size(t.id)));
            if (!r.body.empty()) qs_fetch_copy_body(t.id, r.body.data());
        }
        qs_fetch_close(t.id);
        t.id = 0;
        finish(*t.request, std::move(r));
    }
    std::erase_if(transfers_, [](const Transfer& t) { return t.id == 0; });
}

}  // namespace qs::platform
