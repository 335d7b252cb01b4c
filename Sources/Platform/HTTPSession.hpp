#pragma once

#include "Platform/URL.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavras::platform {

// One request as the session takes it. The session keeps no cache, so both
// cache policies reach the server; the policy is carried for the caller's
// record.
struct HTTPRequest {
    enum class CachePolicy { useProtocolCachePolicy, reloadIgnoringLocalCacheData };

    // Ample for an answer of a few KB, such as a receipt or a status.
    static constexpr std::size_t defaultBodyLimit = 1'048'576;

    std::string method = "GET";
    URL url;
    // In order; a name may come more than once. A name or value holding CR,
    // LF or NUL is never sent: the task fails unanswered.
    std::vector<std::pair<std::string, std::string>> headers {};
    std::string body {};
    // The whole exchange, connecting included.
    double timeoutSeconds = 60;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    // The most of the answer's body kept: an answer that declares more, or
    // brings more, fails the task as too large.
    std::size_t bodyLimit = defaultBodyLimit;

    std::optional<std::string> header(std::string_view name) const;
    bool operator==(HTTPRequest const&) const = default;
};

// A whole answer: its status and body.
struct HTTPResponse {
    long status = 0;
    std::string body {};

    bool operator==(HTTPResponse const&) const = default;
};

// Why a whole request has no answer.
enum class HTTPFailure {
    // A network error, a time-out, a refused address or header, a cancellation.
    unanswered,
    // The body passed the request's limit.
    tooLarge,
};

using HTTPResult = std::variant<HTTPResponse, HTTPFailure>;

// HTTPS requests driven by one worker thread of their own, the
// session's serial queue: every delegate call of every task runs there,
// one at a time, with no lock of the session held. Only "https" addresses
// are fetched; redirections are never followed on their own but offered to
// the delegate hop by hop. No cookies, no cache, nothing on disk.
class HTTPSession {
public:
    using TaskID = std::uint64_t;

    struct Configuration {
        // Seconds without data (connecting included) that end a request.
        long idleTimeoutSeconds = 10;
        // The certificates trusted (PEM text, kept in memory); the
        // system's when absent.
        std::optional<std::string> trustedCertificates;
        // Fixed addresses, "host:port:address", never through a proxy.
        std::vector<std::string> fixedAddresses;
        // Hops followed before a task fails.
        int maxRedirects = 16;
    };

    // What a delegate call throws cancels its task.
    struct Delegate {
        // The final response's status and declared length (-1 when
        // unknown); false cancels the task.
        std::function<bool(TaskID, long status, std::int64_t expectedLength)> response;
        // Bytes of the body as they come; false cancels the task.
        std::function<bool(TaskID, std::string_view bytes)> data;
        // A redirection to `to`: true follows it; false ends the task on
        // the redirection response itself (then `response` sees its status).
        std::function<bool(TaskID, URL const& to)> redirect;
        // Exactly once per started task; `failed` for a network error, a
        // time-out, a refused address or a cancellation.
        std::function<void(TaskID, bool failed)> completion;
    };

    HTTPSession(Configuration configuration, Delegate delegate);
    // Cancels what still runs (each completion is called) and ends the worker.
    ~HTTPSession();
    HTTPSession(HTTPSession const&) = delete;
    HTTPSession& operator=(HTTPSession const&) = delete;

    // A task for the address, not yet running, so that the caller can note
    // it before any of its delegate calls.
    TaskID dataTask(URL const& url);
    // A task for a whole request whose answer goes to `completion` (on the
    // worker, exactly once once resumed) instead of the delegate: the status
    // and the whole body, or why there is none. Redirections are not
    // followed: their own answer is the answer.
    TaskID dataTask(HTTPRequest request, std::function<void(HTTPResult)> completion);
    // Starts it; an address that is not "https" fails at once (still
    // through `completion`, on the worker).
    void resume(TaskID task);
    // Any thread; a finished task is left alone, one never resumed is
    // dropped without a completion.
    void cancel(TaskID task);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}
