/*
 * Fetches a picture by blocking the caller on a box that the session's callbacks fill. A fetch
 * checks the address, then the cache, then registers a buffer and a completion under the task
 * before starting it. Arriving bytes gather in the buffer, and the end of the task hands them over
 * through the completion. The session is created on first need and shared by later fetches.
 */
#include "TavraKit/Moments/ArtworkDownload.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace tavras {

namespace {

// What a waiting fetch and its task's completion share.
class Received {
public:
    void deliver(std::optional<std::string> data)
    {
        {
            std::lock_guard lock(m_mutex);
            m_data = std::move(data);
            m_done = true;
        }
        // Signalled after unlocking, so the woken thread need not wait for this one to release the
        // mutex.
        m_signal.notify_one();
    }

    // Nothing after a time-out.
    std::optional<std::optional<std::string>> wait(double seconds)
    {
        std::unique_lock lock(m_mutex);
        // The condition covers a delivery made before the wait began as well as spurious wake-ups.
        if (!m_signal.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_done; }))
            return std::nullopt;
        // The outer optional tells whether an answer came, the inner one whether it held data.
        return std::move(m_data);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_done = false;
    std::optional<std::string> m_data;
};

// ".ytimg.com" admits "a.ytimg.com" but not "ytimg.com" itself, whereas "googleusercontent.com"
// admits both itself and "a.googleusercontent.com".
bool hasSuffix(std::string const& host, std::string const& suffix)
{
    if (suffix.starts_with('.'))
        return host.ends_with(suffix);
    // Without a leading full stop the suffix is a host of its own: anyone
    // can register a name that merely ends in the same letters.
    return host == suffix || host.ends_with("." + suffix);
}

}

ArtworkDownload::Hosts ArtworkDownload::Hosts::product()
{
    return {
        { "i.ytimg.com", "i.scdn.co" },
        { ".ytimg.com", "googleusercontent.com", ".mzstatic.com" },
    };
}

bool ArtworkDownload::isAllowed(platform::URL const& url, Hosts const& hosts)
{
    if (url.scheme() != "https" || !url.host())
        return false;
    // Only the address is lower-cased, so entries in the host lists must be written in lower case
    // to match.
    auto const host = platform::lowercased(*url.host());
    if (std::find(hosts.allowedHosts.begin(), hosts.allowedHosts.end(), host) != hosts.allowedHosts.end())
        return true;
    return std::any_of(hosts.allowedHostSuffixes.begin(), hosts.allowedHostSuffixes.end(), [&](std::string const& suffix) { return hasSuffix(host, suffix); });
}

bool ArtworkDownload::accepts(std::int64_t expectedLength, std::int64_t received)
{
    // Exactly 4,000,000 bytes pass and 4,000,001 do not.
    return expectedLength <= limit && received <= limit;
}

ArtworkDownload::ArtworkDownload()
    : ArtworkDownload(Configuration {})
{
}

ArtworkDownload::ArtworkDownload(Configuration configuration)
    : m_configuration(std::move(configuration))
{
}

ArtworkDownload::~ArtworkDownload() = default;

ArtworkDownload& ArtworkDownload::shared()
{
    static ArtworkDownload instance;
    return instance;
}

platform::HTTPSession& ArtworkDownload::session()
{
    // Fetches from several threads may arrive here together; one builds the session and the others
    // wait for it. The callbacks hold this object's address.
    std::call_once(m_sessionOnce, [this] {
        m_session = std::make_unique<platform::HTTPSession>(m_configuration.session,
            platform::HTTPSession::Delegate {
                [this](auto task, long status, std::int64_t length) { return responded(task, status, length); },
                [this](auto task, std::string_view bytes) { return received(task, bytes); },
                [this](auto, platform::URL const& to) { return isAllowed(to, m_configuration.hosts); },
                [this](auto task, bool failed) { completed(task, failed); },
            });
    });
    return *m_session;
}

std::optional<std::string> ArtworkDownload::fetch(platform::URL const& url)
{
    if (!isAllowed(url, m_configuration.hosts))
        return std::nullopt;
    // The address check comes first, so a cached picture is also subject to it.
    if (auto hit = m_cache.value(url))
        return hit;
    // Shared with the completion, so a late answer still has a live box after this call has timed
    // out and returned.
    auto box = std::make_shared<Received>();
    auto& tasks = session();
    auto const task = tasks.dataTask(url);
    {
        std::lock_guard lock(m_lock);
        // Creates an empty buffer, so a successful answer without a body gives an empty string
        // rather than nothing. Both entries must exist before resume, or a quick completion would
        // find no one to tell.
        m_buffers[task];
        m_finished[task] = [box](std::optional<std::string> data) { box->deliver(std::move(data)); };
    }
    tasks.resume(task);
    auto result = box->wait(m_configuration.fetchWaitSeconds);
    if (!result) {
        tasks.cancel(task);
        return std::nullopt;
    }
    // A task that ended without data skips the cache, so the next fetch tries again.
    if (*result)
        m_cache.insert(**result, url);
    return std::move(*result);
}

bool ArtworkDownload::responded(platform::HTTPSession::TaskID, long status, std::int64_t expectedLength)
{
    // Turns down a declared length over the limit before any of the body is gathered.
    return status == 200 && accepts(expectedLength, 0);
}

bool ArtworkDownload::received(platform::HTTPSession::TaskID task, std::string_view bytes)
{
    bool over = false;
    {
        std::lock_guard lock(m_lock);
        auto& buffer = m_buffers[task];
        buffer.append(bytes);
        // Counts what has really arrived, which catches a body with no declared length or a wrong
        // one.
        over = !accepts(-1, static_cast<std::int64_t>(buffer.size()));
    }
    return !over;
}

void ArtworkDownload::completed(platform::HTTPSession::TaskID task, bool failed)
{
    std::optional<std::string> buffer;
    std::function<void(std::optional<std::string>)> completion;
    {
        // Takes both entries out under the lock, then runs the completion after releasing it,
        // since delivering takes the box's own mutex.
        std::lock_guard lock(m_lock);
        if (auto found = m_buffers.find(task); found != m_buffers.end()) {
            buffer = std::move(found->second);
            m_buffers.erase(found);
        }
        if (auto found = m_finished.find(task); found != m_finished.end()) {
            completion = std::move(found->second);
            m_finished.erase(found);
        }
    }
    std::optional<std::string> result;
    // A failed or oversized task still calls the completion, with nothing, so the waiting fetch
    // ends at once instead of at its time-out.
    if (!failed && buffer && accepts(-1, static_cast<std::int64_t>(buffer->size())))
        result = std::move(buffer);
    if (completion)
        completion(std::move(result));
}

}
