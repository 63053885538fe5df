#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/curl_http_client.h"
#include "platform/fake_http_client.h"
#include "tests/platform/loopback_server.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/trace_lines.h"

namespace qs::platform {
namespace {

using testing::LoopbackServer;
using testing::TempDir;
using testing::TraceLines;

// Polls as the game's frames would until the request is done, giving up after a while
// of wall-clock time so a broken client fails the test instead of hanging it.
void await(HttpClient& client, const HttpRequest& request, std::int64_t& frame) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.done() && std::chrono::steady_clock::now() < give_up) {
        // The number must rise on every turn, since a second poll with the same frame does
        // nothing. It is passed by reference so that it keeps rising when one client serves
        // several requests.
        client.poll(++frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// One address and what its request must end with; a status of 0 means that no response arrived
// before the time ran out.
struct Case {
    const char* name;
    const char* path;
    bool ok;
    long status;
    const char* error;  ///< a piece of the error text
};

TEST(CurlHttpClient, AnswersAndFaultsOfARealServer) {
    LoopbackServer server;
    server.serve("/data.txt", "[1, 2, 3]");
    server.fail("/missing", 404);
    server.fail("/broken", 500);
    server.hang("/silent");
    // 5000 bytes are over the cap of 4096 and the length is announced; the streamed body below has
    // no announced length, so its excess can only be noticed while it arrives.
    server.serve("/big", std::string(5000, 'x'));
    server.chunked("/big-stream", std::string(50000, 'y'));
    // Sends 40 bytes but promises 100, so the client is left waiting for 60 more.
    server.cut_off("/cut", std::string(40, 'z'), 100);
    server.redirect("/moved", server.url("/data.txt"));
    server.redirect("/to-ftp", "ftp://127.0.0.1/file.txt");
    server.redirect("/to-file", "file:///etc/passwd");
    // Leads back to itself, so only the limit of 3 redirects ends it.
    server.redirect("/loop", server.url("/loop"));

    const Case cases[] = {
        {"a file", "/data.txt", true, 200, ""},
        {"not found", "/missing", false, 404, "HTTP 404"},
        {"server error", "/broken", false, 500, "HTTP 500"},
        {"no answer", "/silent", false, 0, "timed out"},
        {"over the cap, length given", "/big", false, 200, "larger than the cap of 4096 bytes"},
        {"over the cap, streamed", "/big-stream", false, 200, "larger than the cap of 4096 bytes"},
        {"cut off", "/cut", false, 200, "remaining"},
        {"redirected", "/moved", true, 200, ""},
        {"redirected to ftp", "/to-ftp", false, 302, "ftp"},
        {"redirected to a file", "/to-file", false, 302, "file"},
        {"redirected for ever", "/loop", false, 302, "redirects"},
    };
    CurlHttpClient client;
    // Half a second in total keeps the silent route from slowing the test, while the 20 seconds in
    // await() leave ample room for each request to time out.
    HttpLimits limits{.connect_timeout = 2, .total_timeout = 0.5, .max_bytes = 4096, .max_redirects = 3};
    std::int64_t frame = 0;
    for (const Case& c : cases) {
        TraceLines trace;
        auto request = client.get(server.url(c.path), limits);
        await(client, *request, frame);
        ASSERT_TRUE(request->done()) << c.name;
        const HttpResult& r = request->result();
        EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name;
        // An empty piece is found at position 0 of any text, so for the rows that succeed this
        // line checks nothing.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        // A failed request hands over no partial body, even where bytes had arrived before the
        // fault, as with the cut-off route.
        if (c.ok) EXPECT_EQ(r.body, "[1, 2, 3]") << c.name;
        else EXPECT_TRUE(r.body.empty()) << c.name;
        auto lines = trace.of_kind("http");
        // One line for each request, however many redirects it followed, carrying the address
        // first asked for.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0]["op"], "get");
        EXPECT_EQ(lines[0]["url"], server.url(c.path));
        EXPECT_EQ(lines[0]["status"], c.status);
        EXPECT_EQ(lines[0]["bytes"], r.body.size());
        EXPECT_EQ(lines[0]["error"], r.error);
    }
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST(CurlHttpClient, OnlyWebAddressesGoOutAndTheyFailAtOnce) {
    TraceLines trace;
    CurlHttpClient client;
    // Besides other schemes, the list holds an empty text and an http address without a host.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "http://", "javascript:alert(1)"}) {
        auto request = client.get(url);
        // No poll has happened yet, so the refusal must come from get() itself.
        ASSERT_TRUE(request->done()) << url;
        EXPECT_FALSE(request->result().ok) << url;
        EXPECT_EQ(request->result().error, "only http and https addresses are fetched") << url;
    }
    EXPECT_EQ(client.in_flight(), 0u);
    EXPECT_EQ(trace.of_kind("http").size(), 6u);
}

TEST(CurlHttpClient, AServerThatIsNotThereIsAnErrorWithItsText) {
    int port = 0;
    {
        LoopbackServer gone;  // a port that was free a moment ago, closed again
        port = std::stoi(gone.url("").substr(17));
    }
    CurlHttpClient client;
    auto request = client.get("http://127.0.0.1:" + std::to_string(port) + "/x", {.connect_timeout = 1, .total_timeout = 2});
    std::int64_t frame = 0;
    await(client, *request, frame);
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->result().ok);
    EXPECT_FALSE(request->result().error.empty());
}

TEST(CurlHttpClient, AnAbandonedRequestIsDroppedAtTheNextPoll) {
    LoopbackServer server;
    server.hang("/silent");
    TraceLines trace;
    CurlHttpClient client;
    auto request = client.get(server.url("/silent"));
    // The first poll starts the transfer; without it the request would be dropped before it ever
    // went out.
    client.poll(1);
    EXPECT_FALSE(request->done()) << "a poll starts the transfer without waiting for it";
    EXPECT_EQ(client.in_flight(), 1u);
    // Letting go of the request is how the caller cancels it. The client notices at the next poll,
    // removes the transfer and traces it as abandoned.
    request.reset();
    client.poll(2);
    EXPECT_EQ(client.in_flight(), 0u);
    auto lines = trace.of_kind("http");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["error"].get<std::string>().find("abandoned"), std::string::npos);
}

TEST(CurlHttpClient, ServesTheGamesOwnFilesUnderItsBundleOnly) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "promotion");
    std::ofstream(dir.path() / "promotion" / "QVData_ThreePlus.txt") << "[]";
    std::ofstream(dir.path() / "promotion" / "big.png") << std::string(300, 'b');
    // Sits just outside the bundle folder, so "../secret.txt" names a file that really exists and
    // must still be refused.
    std::ofstream(dir.path() / "secret.txt") << "no";
    CurlHttpClient client((dir.path() / "promotion").string());
    std::int64_t frame = 0;
    // Bundle answers need exactly one poll, so there is no waiting loop here; the default limits
    // apply unless a call gives its own.
    auto fetch = [&](const char* url, HttpLimits limits = {}) {
        auto r = client.get(url, limits);
        EXPECT_FALSE(r->done()) << "answers arrive at a poll, as the network's do";
        client.poll(++frame);
        EXPECT_TRUE(r->done());
        return r;
    };

    // The part from the question mark on does not belong to the file name and is dropped before
    // the lookup.
    auto ok = fetch("content:QVData_ThreePlus.txt?dl=1");
    EXPECT_TRUE(ok->result().ok);
    EXPECT_EQ(ok->result().body, "[]");
    EXPECT_EQ(ok->result().status, 200);

    // The file has 300 bytes: a cap of 299 refuses it and a cap of 300 lets it through.
    EXPECT_FALSE(fetch("content:big.png", {.max_bytes = 299})->result().ok);
    EXPECT_TRUE(fetch("content:big.png", {.max_bytes = 300})->result().ok) << "a file of exactly the cap passes";
    for (const char* escape : {"content:../secret.txt", "content:/etc/passwd", "content:missing.txt"}) {
        auto r = fetch(escape);
        EXPECT_FALSE(r->result().ok) << escape;
        // A path that leads out of the bundle gets the same 404 as a missing file.
        EXPECT_EQ(r->result().status, 404) << escape;
    }
    // Built without a folder, so the client has nowhere to look for content: addresses.
    CurlHttpClient unbundled;
    auto none = unbundled.get("content:QVData_ThreePlus.txt");
    unbundled.poll(1);
    EXPECT_FALSE(none->result().ok) << "no bundle, no files";
}

// Query and fragment are cut off first. Parent steps, absolute paths, empty segments, backslashes,
// spaces and other schemes are refused. Nothing is created under /r, so the decision does not
// depend on the file being there.
TEST(BundledFilePath, NamesOnlyPlainFilesUnderTheRoot) {
    struct {
        const char* url;
        const char* path;  ///< nullptr: refused
    } cases[] = {
        {"content:promotion/QVData_ThreePlus.txt?dl=1", "/r/promotion/QVData_ThreePlus.txt"},
        {"content:icon-1.png#top", "/r/icon-1.png"},
        {"content:../x", nullptr},
        {"content:a/../../x", nullptr},
        {"content:/etc/passwd", nullptr},
        {"content:a//b", nullptr},
        {"content:a/", nullptr},
        {"content:a\\b", nullptr},
        {"content:a b", nullptr},
        {"content:", nullptr},
        {"http://host/a.txt", nullptr},
    };
    for (const auto& c : cases) {
        auto got = bundled_file_path("/r", c.url);
        // The substitute text makes a wrongly refused address readable in the failure message,
        // where reading the empty optional would not be allowed.
        if (c.path) EXPECT_EQ(got.value_or("(refused)"), c.path) << c.url;
        else EXPECT_FALSE(got) << c.url << " gave " << *got;
    }
}

TEST(HttpClient, PollsOnceAFrameHoweverManyAskAndTheFakeAnswersLikeAServer) {
    TraceLines trace;
    FakeHttpClient client;
    client.serve("http://h/a", "alpha");
    client.serve("http://h/big", std::string(10, 'x'));
    client.hang("http://h/silent");
    // Uses up frame 1 before anything is asked, so the next poll with the same number must leave
    // the new requests alone.
    client.poll(1);
    auto a = client.get("http://h/a");
    auto missing = client.get("http://h/missing");
    // The body is 10 bytes, one more than this request allows.
    auto big = client.get("http://h/big", {.max_bytes = 9});
    auto silent = client.get("http://h/silent");
    client.poll(1);  // the same frame: nothing moves
    EXPECT_FALSE(a->done());
    client.poll(2);
    ASSERT_TRUE(a->done());
    EXPECT_EQ(a->result().body, "alpha");
    EXPECT_EQ(missing->result().status, 404);
    EXPECT_FALSE(big->result().ok);
    EXPECT_FALSE(silent->done());
    EXPECT_EQ(client.in_flight(), 1u);
    EXPECT_EQ(client.requested().size(), 4u);
    // The hanging request is still open and has no line yet; the other three have ended, two of
    // them with an error.
    EXPECT_EQ(trace.of_kind("http").size(), 3u);
    // The scheme is matched whatever its letter case, and an address without a host does not
    // count.
    EXPECT_TRUE(is_http_url("HTTPS://h/x"));
    EXPECT_FALSE(is_http_url("https://"));
}

}  // namespace
}  // namespace qs::platform
