/*
 * Runs an HTTP session against a local HTTPS server and checks what comes back and what the server
 * was really sent. A test sets up routes, starts a task, then blocks until the recorder hears that
 * task's completion; only then does it compare statuses, redirections and body. The callbacks and
 * the waiting test share the recorder under one lock. Later tests use a second path, where a task
 * hands over its whole answer at once through a future.
 */
#include "Platform/HTTPSession.hpp"

#include "TestSupport/LoopbackHTTPSServer.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

using namespace tavras::platform;
using tavras::test::LoopbackHTTPSServer;

namespace {

// What the delegate saw, for one session.
struct Record {
    // Held by each callback while it writes and by waitFor while it looks, since callbacks may run
    // while the test thread waits.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<long> statuses;
    std::vector<std::string> redirects;
    std::string body;
    // True means the task failed, false that it ended well; a task without an entry has not
    // completed.
    std::map<HTTPSession::TaskID, bool> completions;
    bool followRedirects = true;

    // The callbacks keep a pointer to this Record, so it must outlive the session that holds them.
    // The tests see to that by creating the session after the Record.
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
                // Notified after the lock is released, so that the woken thread does not at once
                // block on the mutex.
                changed.notify_all();
            },
        };
    }

    // Gives nullopt on a timeout, otherwise whether the task failed. Comparing the result with
    // false therefore also catches a task that never completed.
    std::optional<bool> waitFor(HTTPSession::TaskID task, double seconds)
    {
        std::unique_lock lock(mutex);
        // The condition is tested before the first sleep, so a completion that came before this
        // call is not missed.
        if (!changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return completions.contains(task); }))
            return std::nullopt;
        return completions.at(task);
    }
};

class HTTPSessionTest : public testing::Test {
protected:
    LoopbackHTTPSServer server { { "one.test", "two.test" } };
    Record record;

    // Host names such as one.test work only because the session is given the server's own
    // addresses, and its certificate is accepted only because it is passed in as trusted.
    std::unique_ptr<HTTPSession> session(long idle = 10, int maxRedirects = 16)
    {
        HTTPSession::Configuration c;
        c.idleTimeoutSeconds = idle;
        c.trustedCertificates = server.certificatePEM();
        c.fixedAddresses = server.fixedAddresses();
        c.maxRedirects = maxRedirects;
        return std::make_unique<HTTPSession>(c, record.delegate());
    }

    // The URL must parse, as the result is dereferenced unchecked. Creating a task does not start
    // it; resume does.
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
    // A relative location is resolved against the URL that answered, so /c is looked for on
    // two.test and not on one.test, where the task began.
    server.route("/b", { .status = 301, .location = "/c" });
    server.route("/c", { .status = 200, .body = "done" });
    auto s = session();
    auto const task = run(*s, server.url("one.test", "/a"));
    EXPECT_EQ(record.waitFor(task, 10), false);
    EXPECT_EQ(record.redirects, (std::vector { server.url("two.test", "/b"), server.url("two.test", "/c") }));
    // The two redirecting answers are not reported as responses; the delegate sees only the last
    // status.
    EXPECT_EQ(record.statuses, std::vector<long> { 200 });
    EXPECT_EQ(record.body, "done");
}

TEST_F(HTTPSessionTest, RefusedRedirectionEndsOnItsResponse)
{
    server.route("/a", { .status = 302, .body = "moved", .location = server.url("two.test", "/b") });
    record.followRedirects = false;
    auto s = session();
    auto const task = run(*s, server.url("one.test", "/a"));
    // Declining to follow is no failure: the 302 itself becomes the task's response.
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
    // The first request and the three redirections allowed make four; the fourth redirection fails
    // the task.
    EXPECT_EQ(server.requests("/loop"), 4);
}

TEST_F(HTTPSessionTest, OnlyHTTPSAndTrustedPeers)
{
    server.route("/a", { .status = 200, .body = "x" });
    auto s = session();
    // Plain HTTP to the very port the server listens on, so that only the scheme can be what stops
    // it.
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
    // An idle limit of one second against a wait of ten leaves room for a slow machine.
    auto s = session(1);
    auto const task = run(*s, server.url("one.test", "/silent"));
    EXPECT_EQ(record.waitFor(task, 10), true) << "no completion within ten times the idle limit";
}

TEST_F(HTTPSessionTest, CancelAndEndingCompleteRunningTasks)
{
    server.route("/silent", { .silent = true });
    auto s = session();
    auto const cancelled = run(*s, server.url("one.test", "/silent"));
    // Cancelling only after the server has the request makes sure that a running exchange is cut
    // off, not one still waiting to be sent.
    ASSERT_TRUE(server.waitForRequest("/silent", 10));
    s->cancel(cancelled);
    EXPECT_EQ(record.waitFor(cancelled, 10), true);
    EXPECT_TRUE(server.waitForAbandoned("/silent", 10));

    server.route("/silent2", { .silent = true });
    auto const left = run(*s, server.url("one.test", "/silent2"));
    // Created but not resumed, so ending the session must not report it.
    auto const never = s->dataTask(*URL::parse(server.url("one.test", "/silent2")));
    ASSERT_TRUE(server.waitForRequest("/silent2", 10));
    // Destroying the session must deliver the completions of running tasks before it returns: the
    // next lines read them without waiting.
    s.reset();
    EXPECT_EQ(record.completions.at(left), true);
    EXPECT_FALSE(record.completions.contains(never));
    EXPECT_TRUE(server.waitForAbandoned("/silent2", 10));
}

namespace {

// Sends a request and waits up to 30 seconds for its whole answer, with nullopt for none. The
// handler shares ownership of the promise, so an answer that comes after the timeout still has
// somewhere to go.
std::optional<HTTPResult> fetch(HTTPSession& session, HTTPRequest request)
{
    auto promise = std::make_shared<std::promise<HTTPResult>>();
    auto answer = promise->get_future();
    auto const task = session.dataTask(std::move(request), [promise](HTTPResult result) { promise->set_value(std::move(result)); });
    session.resume(task);
    if (answer.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return std::nullopt;
    return answer.get();
}

}

TEST_F(HTTPSessionTest, WholeAnswersKeepAtMostTheirLimit)
{
    std::string const full(1000, 'x');
    struct Case {
        char const* name;
        LoopbackHTTPSServer::Route route;
        HTTPResult result;
    };
    int index = 0;
    // The limit of 1000 bytes is inclusive: exactly 1000 pass, with or without a declared length.
    // One byte more fails, whatever the status, and an endless body must be given up rather than
    // collected.
    for (auto const& c : std::vector<Case> {
             { "the limit declared", { .body = full }, HTTPResponse { 200, full } },
             { "the limit to the end", { .body = full, .declaresLength = false }, HTTPResponse { 200, full } },
             // Refused on its word: counting alone would meet a short answer.
             { "more declared", { .body = full, .declaredLength = 1001 }, HTTPFailure::tooLarge },
             { "more counted", { .status = 404, .body = full + "y", .declaresLength = false }, HTTPFailure::tooLarge },
             { "endless", { .body = full, .endless = true }, HTTPFailure::tooLarge },
         }) {
        SCOPED_TRACE(c.name);
        auto const path = "/whole-" + std::to_string(index++);
        server.route(path, c.route);
        auto s = session();
        EXPECT_EQ(fetch(*s, { .url = *URL::parse(server.url("one.test", path)), .bodyLimit = 1000 }), c.result);
    }
}

TEST_F(HTTPSessionTest, HeadersWithLineBreaksAreNeverSent)
{
    server.route("/h", { .body = "ok" });
    auto s = session();
    // CR LF, LF, CR and NUL in a value, then CR LF in a name. The NUL case needs its explicit
    // length of 3, as the literal alone would end after "a".
    for (auto const& header : std::vector<std::pair<std::string, std::string>> {
             { "X-Token", "tok\r\nX-Injected: yes" }, { "X-Token", "a\nb" }, { "X-Token", "a\rb" }, { "X-Token", std::string("a\0b", 3) }, { "X-A\r\nX-B", "v" } }) {
        SCOPED_TRACE(header.first + ": " + header.second);
        EXPECT_EQ(fetch(*s, { .url = *URL::parse(server.url("one.test", "/h")), .headers = { { "Accept", "*/*" }, header } }), HTTPResult { HTTPFailure::unanswered });
    }
    // No request may have arrived at all: sending one without the bad header would be wrong too.
    EXPECT_EQ(server.requests("/h"), 0);
    // Space, tab and "=" are allowed in a value and arrive unchanged, on the same session that
    // refused the others.
    EXPECT_EQ(fetch(*s, { .url = *URL::parse(server.url("one.test", "/h")), .headers = { { "X-Token", "a b\t=" } } }), (HTTPResult { HTTPResponse { 200, "ok" } }));
    EXPECT_EQ(server.recorded().back().header("X-Token"), "a b\t=");
}

TEST_F(HTTPSessionTest, WhatADelegateThrowsCancelsItsTask)
{
    server.route("/a", { .body = "body" });
    for (int const thrower : { 0, 1 }) {
        SCOPED_TRACE(thrower == 0 ? "response" : "data");
        Record seen;
        auto delegate = seen.delegate();
        // Only one callback is replaced; the completion still goes to the Record, which is how the
        // failure is seen.
        if (thrower == 0)
            delegate.response = [](auto, long, std::int64_t) -> bool { throw std::runtime_error("no"); };
        else
            delegate.data = [](auto, std::string_view) -> bool { throw std::bad_alloc(); };
        HTTPSession s({ .trustedCertificates = server.certificatePEM(), .fixedAddresses = server.fixedAddresses() }, delegate);
        EXPECT_EQ(seen.waitFor(run(s, server.url("one.test", "/a")), 10), true);
    }
}
