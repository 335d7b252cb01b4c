#include "Platform/HTTPSession.hpp"

#include "TestSupport/LoopbackHTTPSServer.hpp"

#include <gtest/gtest.h>

#include <condition_variable>

using namespace tavras::platform;
using tavras::test::LoopbackHTTPSServer;

namespace {

// What the delegate saw, for one session.
struct Record {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<long> statuses;
    std::vector<std::string> redirects;
    std::string body;
    std::map<HTTPSession::TaskID, bool> completions;
    bool followRedirects = true;

    HTTPSession::Delegate delegate()
    {
        return {
            [this](auto, long status, std::int64_t) { std::lock_guard lock(mutex); statuses.push_back(status); return true; },
            [this](auto, std::string_view bytes) { std::lock_guard lock(mutex); body.append(bytes); return true; },
            [this](auto, URL const& to) { std::lock_guard lock(mutex); redirects.push_back(to.text()); return followRedirects; },
            [this](auto task, bool failed) {
                {
                    std::lock_guard lock(mutex);
                    completions[task] = failed;
                }
                changed.notify_all();
            },
        };
    }

    std::optional<bool> waitFor(HTTPSession::TaskID task, double seconds)
    {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return completions.contains(task); }))
            return std::nullopt;
        return completions.at(task);
    }
};

class HTTPSessionTest : public testing::Test {
protected:
    LoopbackHTTPSServer server { { "one.test", "two.test" } };
    Record record;

    std::unique_ptr<HTTPSession> session(long idle = 10, int maxRedirects = 16)
    {
        HTTPSession::Configuration c;
        c.idleTimeoutSeconds = idle;
        c.trustedCertificates = server.certificatePEM();
        c.fixedAddresses = server.fixedAddresses();
        c.maxRedirects = maxRedirects;
        return std::make_unique<HTTPSession>(c, record.delegate());
    }

    HTTPSession::TaskID run(HTTPSession& s, std::string const& url)
    {
        auto const task = s.dataTask(*URL::parse(url));
        s.resume(task);
        return task;
    }
};

}

TEST_F(HTTPSessionTest, FollowsRedirectionsHopByHop)
{
    server.route("/a", { .status = 302, .location = server.url("two.test", "/b") });
    server.route("/b", { .status = 301, .location = "/c" });
    server.route("/c", { .status = 200, .body = "done" });
    auto s = session();
    auto const task = run(*s, server.url("one.test", "/a"));
    EXPECT_EQ(record.waitFor(task, 10), false);
    EXPECT_EQ(record.redirects, (std::vector { server.url("two.test", "/b"), server.url("two.test", "/c") }));
    EXPECT_EQ(record.statuses, std::vector<long> { 200 });
    EXPECT_EQ(record.body, "done");
}

TEST_F(HTTPSessionTest, RefusedRedirectionEndsOnItsResponse)
{
    server.route("/a", { .status = 302, .body = "moved", .location = server.url("two.test", "/b") });
    record.followRedirects = false;
    auto s = session();
    auto const task = run(*s, server.url("one.test", "/a"));
    EXPECT_EQ(record.waitFor(task, 10), false);
    EXPECT_EQ(record.statuses, std::vector<long> { 302 });
    EXPECT_EQ(server.requests("/b"), 0);
}

TEST_F(HTTPSessionTest, EndlessRedirectionsFail)
{
    server.route("/loop", { .status = 302, .location = "/loop" });
    auto s = session(10, 3);
    auto const task = run(*s, server.url("one.test", "/loop"));
    EXPECT_EQ(record.waitFor(task, 10), true);
    EXPECT_EQ(server.requests("/loop"), 4);
}

TEST_F(HTTPSessionTest, OnlyHTTPSAndTrustedPeers)
{
    server.route("/a", { .status = 200, .body = "x" });
    auto s = session();
    auto const plain = run(*s, "http://one.test:" + std::to_string(server.port()) + "/a");
    EXPECT_EQ(record.waitFor(plain, 10), true);
    EXPECT_EQ(server.requests("/a"), 0);

    // Without the test certificate the peer is not trusted.
    HTTPSession::Configuration c;
    c.fixedAddresses = server.fixedAddresses();
    HTTPSession untrusting(c, record.delegate());
    auto const task = run(untrusting, server.url("one.test", "/a"));
    EXPECT_EQ(record.waitFor(task, 10), true);
    EXPECT_EQ(server.requests("/a"), 0);
}

TEST_F(HTTPSessionTest, IdleRequestEnds)
{
    server.route("/silent", { .silent = true });
    auto s = session(1);
    auto const task = run(*s, server.url("one.test", "/silent"));
    EXPECT_EQ(record.waitFor(task, 10), true) << "no completion within ten times the idle limit";
}

TEST_F(HTTPSessionTest, CancelAndEndingCompleteRunningTasks)
{
    server.route("/silent", { .silent = true });
    auto s = session();
    auto const cancelled = run(*s, server.url("one.test", "/silent"));
    ASSERT_TRUE(server.waitForRequest("/silent", 10));
    s->cancel(cancelled);
    EXPECT_EQ(record.waitFor(cancelled, 10), true);
    EXPECT_TRUE(server.waitForAbandoned("/silent", 10));

    server.route("/silent2", { .silent = true });
    auto const left = run(*s, server.url("one.test", "/silent2"));
    auto const never = s->dataTask(*URL::parse(server.url("one.test", "/silent2")));
    ASSERT_TRUE(server.waitForRequest("/silent2", 10));
    s.reset();
    EXPECT_EQ(record.completions.at(left), true);
    EXPECT_FALSE(record.completions.contains(never));
    EXPECT_TRUE(server.waitForAbandoned("/silent2", 10));
}
