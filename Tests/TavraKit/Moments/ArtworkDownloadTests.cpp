/*
 * Checks which picture addresses may be fetched, how large an answer may be, and what fetch
 * returns and caches. The host and size rules are tested as plain functions, while the other tests
 * run real requests against a loopback HTTPS server. There the fixture's server supplies both the
 * routes and the certificate and addresses that configuration() hands to each download. Request
 * counts on the server tell a refusal or a cache hit apart from a fetch that went out.
 */
#include "TavraKit/Moments/ArtworkDownload.hpp"

#include "TestSupport/LoopbackHTTPSServer.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace tavras;
using platform::URL;
using Route = test::LoopbackHTTPSServer::Route;

namespace {

ArtworkDownload::Hosts testHosts()
{
    // The first list holds exact names. In the second, an entry with a leading dot covers
    // subdomains but not the name itself, while one without a dot covers both.
    return { { "art.test" }, { ".pics.test", "usercontent.test" } };
}

URL url(std::string const& text)
{
    auto parsed = URL::parse(text);
    // Dereferencing an empty optional is undefined, so a mistyped address in a test throws with
    // its text instead.
    if (!parsed)
        throw std::invalid_argument(text);
    return *parsed;
}

class ArtworkDownloadTest : public testing::Test {
protected:
    // The server also answers for elsewhere.test, which testHosts() leaves out. A refusal of that
    // host therefore comes from the host rule and not from a name that leads nowhere.
    test::LoopbackHTTPSServer server { { "art.test", "a.pics.test", "usercontent.test", "elsewhere.test" } };

    // The fetch wait and the session's idle timeout are separate limits. By default the idle
    // timeout of 10 seconds is the shorter, so a test of the fetch wait has to pass a smaller
    // value.
    ArtworkDownload::Configuration configuration(double fetchWait = 12, long idle = 10) const
    {
        ArtworkDownload::Configuration c;
        c.hosts = testHosts();
        c.session.idleTimeoutSeconds = idle;
        c.session.trustedCertificates = server.certificatePEM();
        c.session.fixedAddresses = server.fixedAddresses();
        c.fetchWaitSeconds = fetchWait;
        return c;
    }

    URL at(std::string const& path, std::string const& host = "art.test") const { return url(server.url(host, path)); }
};

}

TEST(ArtworkDownloadHosts, Allowed)
{
    struct Case {
        char const* url;
        bool allowed;
    };
    // Host names compare without regard to case, but the scheme must be written in lower case. The
    // last rows have no host at all: they still parse, so it is isAllowed that turns them down.
    for (auto const& c : std::vector<Case> {
             { "https://art.test/a.jpg", true },
             { "https://ART.Test/a.jpg", true },
             { "HTTPS://art.test/a.jpg", false }, // the scheme as written
             { "http://art.test/a.jpg", false },
             { "https://x.art.test/a.jpg", false },
             { "https://a.pics.test/a.jpg", true },
             { "https://deep.a.pics.test/a.jpg", true },
             { "https://pics.test/a.jpg", false },
             { "https://evilpics.test/a.jpg", false },
             { "https://usercontent.test/a.jpg", true },
             { "https://lh3.usercontent.test/a.jpg", true },
             // Safer than a bare suffix: anyone could register this name.
             { "https://evilusercontent.test/a.jpg", false },
             { "https://art.test.example.org/a.jpg", false },
             { "https:///a.jpg", false },
             { "/a.jpg", false },
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ArtworkDownload::isAllowed(url(c.url), testHosts()), c.allowed);
    }
    // Without a second argument the built-in hosts apply.
    EXPECT_TRUE(ArtworkDownload::isAllowed(url("https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg")));
    EXPECT_TRUE(ArtworkDownload::isAllowed(url("https://i9.ytimg.com/x.jpg")));
    EXPECT_FALSE(ArtworkDownload::isAllowed(url("https://ytimg.com.example.org/x.jpg")));
}

TEST(ArtworkDownloadHosts, Accepts)
{
    // The arguments are the declared length, with -1 for none, and the bytes received so far. The
    // limit of 4,000,000 is inclusive, and either number going over it is enough to refuse.
    EXPECT_TRUE(ArtworkDownload::accepts(-1, 0));
    EXPECT_TRUE(ArtworkDownload::accepts(4'000'000, 4'000'000));
    EXPECT_FALSE(ArtworkDownload::accepts(4'000'001, 0));
    EXPECT_FALSE(ArtworkDownload::accepts(-1, 4'000'001));
}

TEST_F(ArtworkDownloadTest, Responses)
{
    std::string const limit(4'000'000, 'p');
    std::string const over(4'000'001, 'p');
    server.route("/ok", { .status = 200, .body = "picture" });
    struct Case {
        char const* name;
        Route route;
        std::optional<std::string> expected;
    };
    // A 204 gives no value, while a 200 with an empty body gives an empty string, which counts as
    // a success. The declared length is judged by itself: "tiny" is four bytes, yet it is refused
    // for announcing 4,000,001.
    for (auto const& c : std::vector<Case> {
             { "200", { .status = 200, .body = "picture" }, "picture" },
             { "404", { .status = 404, .body = "missing" }, std::nullopt },
             { "500", { .status = 500, .body = "broken" }, std::nullopt },
             { "204", { .status = 204, .body = "" }, std::nullopt },
             { "no declared length", { .body = "picture", .declaresLength = false }, "picture" },
             { "declares one byte too many", { .body = "tiny", .declaredLength = 4'000'001 }, std::nullopt },
             { "delivers one byte too many", { .body = over, .declaresLength = false }, std::nullopt },
             { "exactly the limit, declared", { .body = limit }, limit },
             { "exactly the limit, not declared", { .body = limit, .declaresLength = false }, limit },
             { "empty body", { .status = 200, .body = "" }, "" },
             { "redirect to an allowed host", { .status = 302, .location = server.url("a.pics.test", "/ok") }, "picture" },
             { "relative redirect", { .status = 301, .location = "/ok" }, "picture" },
             { "redirect to another host", { .status = 302, .location = server.url("elsewhere.test", "/ok") }, std::nullopt },
             { "redirect to plain http", { .status = 307, .location = "http://art.test:" + std::to_string(server.port()) + "/ok" }, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        // The element's address makes a path no other case shares, since the vector stays alive
        // for the whole loop.
        std::string const path = "/" + std::to_string(reinterpret_cast<std::uintptr_t>(&c));
        server.route(path, c.route);
        // A new download for each case starts with an empty cache, so the size checked below
        // reflects this fetch alone.
        ArtworkDownload download(configuration());
        EXPECT_EQ(download.fetch(at(path)), c.expected);
        // Only what came is kept.
        EXPECT_EQ(download.cache().urls().size(), c.expected ? 1u : 0u);
    }
    // The two accepted redirects account for both requests. The refused ones must stop before they
    // reach /ok.
    EXPECT_EQ(server.requests("/ok"), 2);
}

TEST_F(ArtworkDownloadTest, RefusedAddressesMakeNoRequest)
{
    server.route("/ok", { .status = 200, .body = "picture" });
    ArtworkDownload download(configuration());
    EXPECT_EQ(download.fetch(url("http://art.test:" + std::to_string(server.port()) + "/ok")), std::nullopt);
    EXPECT_EQ(download.fetch(at("/ok", "elsewhere.test")), std::nullopt);
    // The route exists and would answer, so a count of zero shows the addresses were turned down
    // before any request.
    EXPECT_EQ(server.requests("/ok"), 0);
}

TEST_F(ArtworkDownloadTest, CacheKeepsTheLastFive)
{
    ArtworkDownload download(configuration());
    for (int i = 0; i < 6; ++i)
        server.route("/" + std::to_string(i), { .status = 200, .body = "picture " + std::to_string(i) });
    EXPECT_EQ(download.fetch(at("/0")), "picture 0");
    EXPECT_EQ(download.fetch(at("/0")), "picture 0");
    // The second fetch came from the cache.
    EXPECT_EQ(server.requests("/0"), 1);

    EXPECT_EQ(download.fetch(at("/1")), "picture 1");
    EXPECT_EQ(download.fetch(at("/0")), "picture 0");
    // The list runs from least to most recently used: the cache hit on /0 moved it behind /1.
    EXPECT_EQ(download.cache().urls(), (std::vector { at("/1"), at("/0") }));

    // Four more pictures make six in all, one above the capacity of five, so one has to go.
    for (int i = 2; i < 6; ++i)
        download.fetch(at("/" + std::to_string(i)));
    // /1 was the least recently used.
    EXPECT_EQ(download.cache().urls(), (std::vector { at("/0"), at("/2"), at("/3"), at("/4"), at("/5") }));
    EXPECT_EQ(download.fetch(at("/1")), "picture 1");
    // The second request proves that /1 had really left the cache.
    EXPECT_EQ(server.requests("/1"), 2);

    // A failure is not cached: the next fetch asks again.
    server.route("/flaky", { .status = 503, .body = "" });
    EXPECT_EQ(download.fetch(at("/flaky")), std::nullopt);
    server.route("/flaky", { .status = 200, .body = "now" });
    EXPECT_EQ(download.fetch(at("/flaky")), "now");
}

TEST_F(ArtworkDownloadTest, ConcurrentFetches)
{
    ArtworkDownload download(configuration());
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes to its own element and the vector never
    // reallocates under them.
    std::vector<std::optional<std::string>> results(8);
    for (int i = 0; i < 8; ++i) {
        // Length and letter both depend on i, so swapped or mixed bodies show up: thread 3 expects
        // 100,003 times 'd'. The route is set before its thread starts.
        server.route("/c" + std::to_string(i), { .status = 200, .body = std::string(100'000 + i, 'a' + i) });
        // The index is captured by value because the loop changes i while the thread runs.
        threads.emplace_back([&, i] { results[i] = download.fetch(at("/c" + std::to_string(i))); });
    }
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[i], std::string(100'000 + i, 'a' + i)) << i;
}

TEST_F(ArtworkDownloadTest, SilentServerGivesUpAndCancels)
{
    server.route("/silent", { .silent = true });
    // Half a second is far below the idle timeout of 10, so it is the fetch wait that ends this.
    ArtworkDownload download(configuration(0.5));
    EXPECT_EQ(download.fetch(at("/silent")), std::nullopt);
    EXPECT_TRUE(server.waitForAbandoned("/silent", 10)) << "the task was not cancelled";
}
