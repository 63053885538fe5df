/*
 * Answers each request from a table of routes keyed by path, which the test fills through serve(),
 * fail() and the other setters. The listening thread starts in the constructor, and one handler
 * looks up the route, counts the hit and plays the behaviour asked for. The table and the counts
 * are shared between the test and the server's threads under one mutex. An unknown path gets a
 * 404.
 */
#pragma once
// A real HTTP server on 127.0.0.1, on a free port, run by the test that needs it: files,
// errors, redirects, cut-off bodies and a route that never answers. Routes may be set
// while it runs.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qs::platform::testing {

class LoopbackServer {
public:
    LoopbackServer() {
        // One handler takes every path and reads the table per request, which is why routes can be
        // added after the server has started.
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        // Bound before the thread starts, so the port is known to url() and does not change while
        // the server runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Must come before stop() and join(): a handler in a hanging route leaves its loop only
        // when it sees this flag, and the server's thread would otherwise wait for it for ever.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    // The handler and the thread hold a pointer to this object, so it must not be copied.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The path is appended as it is and so needs its own leading slash; an empty one gives just
    // the host and port.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void serve(const std::string& path, std::string body) { set(path, {Route::Kind::body, 200, std::move(body), 0}); }
    void fail(const std::string& path, int status) { set(path, {Route::Kind::body, status, "nope", 0}); }
    void redirect(const std::string& path, std::string location) { set(path, {Route::Kind::redirect, 302, std::move(location), 0}); }
    // Sends body but claims claimed_length bytes, then closes the connection.
    void cut_off(const std::string& path, std::string body, std::size_t claimed_length) {
        set(path, {Route::Kind::cut_off, 200, std::move(body), claimed_length});
    }
    // Streams the body in chunks with no length given up front.
    void chunked(const std::string& path, std::string body) { set(path, {Route::Kind::chunked, 200, std::move(body), 0}); }
    // Accepts the request and never answers (until the server stops).
    void hang(const std::string& path) { set(path, {Route::Kind::hang, 0, {}, 0}); }

    // Gives 0 for a path never asked for. Requests to paths without a route are counted too, as
    // the count goes up before the lookup.
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

private:
    struct Route {
        enum class Kind { body, redirect, cut_off, chunked, hang } kind = Kind::body;
        int status = 200;
        // Holds the target address instead when the route is a redirect.
        std::string body;
        // The length announced for a cut-off body; the other kinds do not read it.
        std::size_t claimed = 0;
    };

    // Setting a path again replaces its route; a request already being answered keeps the copy it
    // took.
    void set(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }

    void answer(const httplib::Request& req, httplib::Response& res) {
        Route r;
        {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            // Copied so that the answer is produced without the lock. A hanging route would
            // otherwise block every other request and every call that sets a route.
            r = it->second;
        }
        switch (r.kind) {
            case Route::Kind::body:
                res.status = r.status;
                res.set_content(r.body, "application/octet-stream");
                break;
            case Route::Kind::redirect: res.set_redirect(r.body, r.status); break;
            case Route::Kind::cut_off:
                // The body is copied into the provider, which runs after this function has
                // returned and its route is gone. With 40 bytes and 100 claimed, the first call
                // writes all 40 and returns true; the second starts at offset 40, returns false
                // and ends the response 60 bytes short.
                res.set_content_provider(r.claimed, "text/plain", [body = r.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset < body.size()) sink.write(body.data() + offset, body.size() - offset);
                    return offset < body.size();  // false: close the connection short
                });
                break;
            case Route::Kind::chunked:
                res.set_chunked_content_provider("text/plain", [body = r.body](std::size_t offset, httplib::DataSink& sink) {
                    constexpr std::size_t step = 4096;
                    // A body of 50000 bytes goes out as twelve pieces of 4096 and one of 848; the
                    // call at offset 50000 then marks the end.
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    sink.write(body.data() + offset, std::min(step, body.size() - offset));
                    return true;
                });
                break;
            case Route::Kind::hang:
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                break;
        }
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because the hanging handlers read it on the server's threads without taking the
    // mutex.
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace qs::platform::testing
