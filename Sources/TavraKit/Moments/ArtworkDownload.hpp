#pragma once

#include "Platform/HTTPSession.hpp"
#include "Platform/URL.hpp"
#include "TavraKit/Moments/ArtworkCache.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// Cover pictures over HTTPS, only from a few image hosts and never more
// than `limit` bytes; the last few are kept in memory. `fetch` blocks its
// caller (never the session's own worker) for at most `fetchWaitSeconds`.
class ArtworkDownload {
public:
    static constexpr std::int64_t limit = 4'000'000;

    struct Hosts {
        // Allowed exactly.
        std::vector<std::string> allowedHosts;
        // Host endings. One with a leading full stop admits the hosts below
        // it; one without admits that host itself and the hosts below it
        // (never a host that merely ends in the same letters).
        std::vector<std::string> allowedHostSuffixes;

        // The product's: the video site's thumbnail host and the streaming
        // service's cover-art host; the thumbnail domain, the search
        // company's user-content image host and the music store's artwork domain.
        static Hosts product();
    };

    struct Configuration {
        Hosts hosts = Hosts::product();
        platform::HTTPSession::Configuration session;
        double fetchWaitSeconds = 12;
    };

    // The scheme exactly "https" as written, and an allowed host (lower-cased).
    static bool isAllowed(platform::URL const& url, Hosts const& hosts = Hosts::product());
    // Both at most `limit`; an unknown length (-1) passes.
    static bool accepts(std::int64_t expectedLength, std::int64_t received);

    ArtworkDownload();
    explicit ArtworkDownload(Configuration configuration);
    ~ArtworkDownload();
    ArtworkDownload(ArtworkDownload const&) = delete;
    ArtworkDownload& operator=(ArtworkDownload const&) = delete;

    static ArtworkDownload& shared();

    // Nothing for a refused address, a failure or no answer in time;
    // failures are not cached.
    std::optional<std::string> fetch(platform::URL const& url);

    ArtworkCache const& cache() const { return m_cache; }

private:
    bool responded(platform::HTTPSession::TaskID task, long status, std::int64_t expectedLength);
    bool received(platform::HTTPSession::TaskID task, std::string_view bytes);
    void completed(platform::HTTPSession::TaskID task, bool failed);
    platform::HTTPSession& session();

    Configuration m_configuration;
    ArtworkCache m_cache;
    // Guards the buffers and completions; never held with the cache's lock,
    // and no completion runs under it.
    std::mutex m_lock;
    std::map<platform::HTTPSession::TaskID, std::string> m_buffers;
    std::map<platform::HTTPSession::TaskID, std::function<void(std::optional<std::string>)>> m_finished;
    std::once_flag m_sessionOnce;
    // Last, so that it ends (completing what still runs) before the rest.
    std::unique_ptr<platform::HTTPSession> m_session;
};

}
