/*
 * Runs HTTPS transfers on one worker thread per session, around a libcurl multi handle. Callers
 * register a task, then queue a resume or cancel under a mutex and wake the worker, which starts,
 * drives and ends the transfers. A task either streams its redirects, headers and body to the
 * delegate or gathers a whole response for its own completion. Delegate and completion calls come
 * on the worker thread with the mutex free, so they may create, resume or cancel tasks, but must
 * not destroy the session, whose destructor joins that thread.
 */
#include "Platform/HTTPSession.hpp"

#include "Platform/Text.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tavras::platform {

namespace {

void initialiseOnce()
{
    static std::once_flag once;
    // When the initialisation throws, call_once leaves the flag unset, so the next session tries
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("The transfer library could not start.");
    });
}

// The Location of a redirection made absolute against the address it came from.
std::optional<std::string> resolved(std::string const& base, std::string const& location)
{
    CURLU* url = curl_url();
    if (!url)
        return std::nullopt;
    std::optional<std::string> result;
    char* text = nullptr;
    // Setting a second URL on the same handle resolves it against the first: from the path /a/b, a
    // location of "c" gives /a/c, while an absolute one replaces it.
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK && curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK
        && curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
        result = text;
    curl_free(text);
    curl_url_cleanup(url);
    return result;
}

// A line break or NUL would end the header early and let what follows it
// stand as headers of its own.
bool isSendable(std::pair<std::string, std::string> const& header)
{
    // The length is given because the literal holds a NUL, at which a view made from the bare
    // pointer would end.
    constexpr std::string_view breaking("\r\n\0", 3);
    return header.first.find_first_of(breaking) == std::string::npos && header.second.find_first_of(breaking) == std::string::npos;
}

// The host part of "host:port:address".
std::string fixedHost(std::string const& entry)
{
    return entry.substr(0, entry.find(':'));
}

}

// The first header of that name wins; later duplicates are not looked at.
std::optional<std::string> HTTPRequest::header(std::string_view name) const
{
    for (auto const& [key, value] : headers) {
        if (equalsIgnoringCase(key, name))
            return value;
    }
    return std::nullopt;
}

// The mutex guards nextID, created, commands and stopping. The rest is set up before the worker
// starts and is the worker's until it is joined; other threads touch the multi handle only through
// curl_multi_wakeup, which libcurl allows.
struct HTTPSession::State {
    // A whole request answered through its own completion.
    struct Whole {
        HTTPRequest request;
        std::function<void(HTTPResult)> completion;
        HTTPResponse response {};
        bool tooLarge = false;
        // libcurl keeps the pointer, not a copy, so the list is freed in finish, after the easy
        // handle.
        curl_slist* headers = nullptr;
    };
    struct Created {
        std::string url;
        // Null for a task that streams to the delegate.
        std::shared_ptr<Whole> whole;
    };
    // libcurl holds the task's address as callback data, so a task lives behind a unique_ptr and
    // keeps its address while it moves out of and back into running.
    struct Task {
        TaskID id = 0;
        std::string url;
        std::shared_ptr<Whole> whole;
        CURL* easy = nullptr;
        int hops = 0;
        std::string location;
        // An accepted redirection; it tells done that the transfer was stopped on purpose.
        std::optional<std::string> redirectTo;
        // Set when the delegate refuses to go on or a callback throws. A cancel command does not
        // use it but goes straight to finish.
        bool cancelled = false;
        State* state = nullptr;

        size_t fromC(size_t (Task::*handler)(std::string_view), std::string_view bytes);
        size_t takeHeader(std::string_view line);
        size_t take(std::string_view bytes);
    };
    struct Command {
        enum class Kind { resume, cancel } kind;
        TaskID id;
    };

    Configuration configuration;
    Delegate delegate;
    CURLM* multi = nullptr;
    curl_slist* fixedAddresses = nullptr;
    std::string noProxy;

    std::mutex mutex;
    TaskID nextID = 1;
    std::map<TaskID, Created> created;
    std::vector<Command> commands;
    bool stopping = false;

    // The worker's own.
    std::map<TaskID, std::unique_ptr<Task>> running;
    std::thread worker;

    void run();
    void begin(std::unique_ptr<Task> task);
    void finish(TaskID id, bool failed);
    void done(CURL* easy, CURLcode result);
    static size_t header(char* buffer, size_t size, size_t count, void* userData);
    static size_t write(char* buffer, size_t size, size_t count, void* userData);
};

HTTPSession::HTTPSession(Configuration configuration, Delegate delegate)
    : m_state(std::make_unique<State>())
{
    initialiseOnce();
    m_state->configuration = std::move(configuration);
    m_state->delegate = std::move(delegate);
    m_state->multi = curl_multi_init();
    if (!m_state->multi)
        throw std::runtime_error("The transfer library could not start.");
    // Fixed hosts also bypass any proxy, which would otherwise look the name up itself. Entries
    // "a:443:x" and "b:443:y" give the list "a,b".
    for (auto const& entry : m_state->configuration.fixedAddresses) {
        m_state->fixedAddresses = curl_slist_append(m_state->fixedAddresses, entry.c_str());
        m_state->noProxy += (m_state->noProxy.empty() ? "" : ",") + fixedHost(entry);
    }
    // Started last, since the worker reads the fields above without the lock.
    m_state->worker = std::thread([state = m_state.get()] { state->run(); });
}

HTTPSession::~HTTPSession()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    curl_multi_wakeup(m_state->multi);
    // The worker fails what is still running before it returns, so completions may run during this
    // join. The multi handle and the address list can go only after it, as the transfers use both.
    m_state->worker.join();
    curl_multi_cleanup(m_state->multi);
    curl_slist_free_all(m_state->fixedAddresses);
}

HTTPSession::TaskID HTTPSession::dataTask(URL const& url)
{
    std::lock_guard lock(m_state->mutex);
    auto const id = m_state->nextID++;
    m_state->created.emplace(id, State::Created { url.text(), nullptr });
    return id;
}

HTTPSession::TaskID HTTPSession::dataTask(HTTPRequest request, std::function<void(HTTPResult)> completion)
{
    std::lock_guard lock(m_state->mutex);
    auto const id = m_state->nextID++;
    auto url = request.url.text();
    m_state->created.emplace(id, State::Created { std::move(url), std::make_shared<State::Whole>(State::Whole { std::move(request), std::move(completion) }) });
    return id;
}

// Works once per task: the worker drops the created entry at the first resume, so a repeated
// resume or an unknown id is ignored.
void HTTPSession::resume(TaskID task)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->commands.push_back({ State::Command::Kind::resume, task });
    }
    curl_multi_wakeup(m_state->multi);
}

// A running task ends as failed through its completion; one that was never resumed is forgotten
// without a completion call.
void HTTPSession::cancel(TaskID task)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->commands.push_back({ State::Command::Kind::cancel, task });
    }
    curl_multi_wakeup(m_state->multi);
}

void HTTPSession::State::run()
{
    while (true) {
        std::vector<Command> pending;
        std::vector<std::pair<TaskID, Created>> starting;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            pending.swap(commands);
            stop = stopping;
            for (auto const& command : pending) {
                auto const found = created.find(command.id);
                if (found == created.end())
                    continue;
                if (command.kind == Command::Kind::resume)
                    starting.emplace_back(found->first, found->second);
                created.erase(found);
            }
        }
        // Done outside the lock because begin may fail at once and call a completion, which may
        // call back into the session.
        for (auto& [id, made] : starting) {
            auto task = std::make_unique<Task>();
            task->id = id;
            task->url = std::move(made.url);
            task->whole = std::move(made.whole);
            task->state = this;
            begin(std::move(task));
        }
        // Cancels come after the starts, so a resume and a cancel picked up in the same round
        // start the task and then end it with its completion called.
        for (auto const& command : pending) {
            if (command.kind == Command::Kind::cancel && running.contains(command.id))
                finish(command.id, true);
        }
        if (stop) {
            while (!running.empty())
                finish(running.begin()->first, true);
            return;
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE)
                done(message->easy_handle, message->data.result);
        }
        // Waits up to a second for network activity. A wakeup sent before the wait begins still
        // ends it, so a command queued since the swap above is not held up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void HTTPSession::State::begin(std::unique_ptr<Task> task)
{
    auto const id = task->id;
    auto const url = URL::parse(task->url);
    bool const sendable = url && url->scheme() == "https" && (!task->whole || std::ranges::all_of(task->whole->request.headers, isSendable));
    CURL* easy = sendable ? curl_easy_init() : nullptr;
    task->easy = easy;
    // Entered in running even without an easy handle, so that finish reports the failure like any
    // other.
    running.emplace(id, std::move(task));
    if (!easy) {
        finish(id, true);
        return;
    }
    auto* t = running.at(id).get();
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    // Redirections are not followed by libcurl; takeHeader offers each to the delegate and done
    // starts the next hop.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &State::header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, configuration.idleTimeoutSeconds);
    // Gives up once the speed stays under one byte a second for the idle timeout.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, configuration.idleTimeoutSeconds);
    if (configuration.trustedCertificates) {
        curl_blob blob { configuration.trustedCertificates->data(), configuration.trustedCertificates->size(), CURL_BLOB_COPY };
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (auto const& whole = t->whole) {
        auto const& request = whole->request;
        if (request.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
                // The body is not copied by libcurl; it stays alive in the task's Whole until the
                // easy handle is gone. The size is set separately, so the body may contain NUL
                // bytes.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            }
        }
        // curl adds "Expect: 100-continue" to large bodies; an empty value leaves it out.
        whole->headers = curl_slist_append(whole->headers, "Expect:");
        for (auto const& [name, value] : request.headers)
            whole->headers = curl_slist_append(whole->headers, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, whole->headers);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }
    if (fixedAddresses) {
        curl_easy_setopt(easy, CURLOPT_RESOLVE, fixedAddresses);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    }
    curl_multi_add_handle(multi, easy);
}

void HTTPSession::State::finish(TaskID id, bool failed)
{
    auto found = running.find(id);
    if (found == running.end())
        return;
    if (auto* easy = found->second->easy) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    // The task leaves running before its completion is called, so a later finish for the same id
    // finds nothing and the completion runs once.
    auto whole = std::move(found->second->whole);
    running.erase(found);
    if (!whole) {
        delegate.completion(id, failed);
        return;
    }
    curl_slist_free_all(whole->headers);
    whole->headers = nullptr;
    // Checked before failed, because refusing the excess bytes makes the transfer fail as well.
    if (whole->tooLarge)
        whole->completion(HTTPFailure::tooLarge);
    else if (failed)
        whole->completion(HTTPFailure::unanswered);
    else
        whole->completion(std::move(whole->response));
}

void HTTPSession::State::done(CURL* easy, CURLcode result)
{
    Task* task = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &task);
    if (!task)
        return;
    // A followed redirection ends with a write error, as takeHeader refuses the last header line,
    // so the result counts only when there is none.
    if (!task->redirectTo || task->cancelled) {
        finish(task->id, task->cancelled || result != CURLE_OK);
        return;
    }
    // With maxRedirects at 5, hops 0 to 4 may go on and the sixth redirection fails the task.
    if (task->hops + 1 > configuration.maxRedirects) {
        finish(task->id, true);
        return;
    }
    // The next hop runs as the same task.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    auto next = std::move(running.at(task->id));
    running.erase(next->id);
    next->easy = nullptr;
    next->url = *next->redirectTo;
    next->redirectTo.reset();
    next->location.clear();
    next->hops += 1;
    begin(std::move(next));
}

size_t HTTPSession::State::header(char* buffer, size_t size, size_t count, void* userData)
{
    return static_cast<Task*>(userData)->fromC(&Task::takeHeader, std::string_view(buffer, size * count));
}

size_t HTTPSession::State::write(char* buffer, size_t size, size_t count, void* userData)
{
    return static_cast<Task*>(userData)->fromC(&Task::take, std::string_view(buffer, size * count));
}

// Nothing may be thrown through libcurl, so whatever is thrown while it
// calls us ends the task.
size_t HTTPSession::State::Task::fromC(size_t (Task::*handler)(std::string_view), std::string_view bytes)
{
    try {
        return (this->*handler)(bytes);
    } catch (...) {
        // Makes done report a failure even if a redirection was already noted; returning 0 for a
        // non-empty chunk makes libcurl abort.
        cancelled = true;
        return 0;
    }
}

size_t HTTPSession::State::Task::takeHeader(std::string_view line)
{
    auto const bytes = line.size();
    // A status line opens a new header block, so a Location from an interim response is forgotten.
    if (line.starts_with("HTTP/")) {
        location.clear();
        return bytes;
    }
    if (line.size() > 9 && equalsIgnoringCase(line.substr(0, 9), "location:")) {
        location = trimmed(line.substr(9));
        return bytes;
    }
    // Decisions wait for the blank line that ends the block, when all its headers are in.
    if (line != "\r\n" && line != "\n")
        return bytes;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return bytes;
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (whole) {
        whole->response.status = status;
        // The length is -1 when unknown, which the cast would turn into a huge number, hence the
        // test for a positive value first. A body of unknown length is still held to the limit in
        // take.
        if (length > 0 && static_cast<std::uint64_t>(length) > whole->request.bodyLimit) {
            whole->tooLarge = true;
            return 0;
        }
        return bytes;
    }
    // When the target cannot be read or the delegate declines it, the redirection itself is
    // delivered as the response. Whole requests returned above, so they receive a 3xx as it is.
    if (status >= 300 && status < 400 && !location.empty()) {
        auto const target = resolved(url, location);
        auto const to = target ? URL::parse(*target) : std::nullopt;
        if (to && state->delegate.redirect(id, *to)) {
            redirectTo = to->text();
            return 0;
        }
    }
    if (!state->delegate.response(id, status, static_cast<std::int64_t>(length))) {
        cancelled = true;
        return 0;
    }
    return bytes;
}

size_t HTTPSession::State::Task::take(std::string_view bytes)
{
    if (whole) {
        auto& body = whole->response.body;
        // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and
        // 8 bytes held, a chunk of 2 fits and one of 3 is refused entirely.
        if (bytes.size() > whole->request.bodyLimit - body.size()) {
            whole->tooLarge = true;
            return 0;
        }
        body.append(bytes);
        return bytes.size();
    }
    if (!state->delegate.data(id, bytes)) {
        cancelled = true;
        return 0;
    }
    return bytes.size();
}

}
