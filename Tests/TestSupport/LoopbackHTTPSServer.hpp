/*
 * Runs a small TLS server inside the test process. The constructor builds the certificate, the TLS
 * context and the listener, then starts an accept thread, which gives each connection a thread of
 * its own. Such a thread reads one request, records it, picks its answer and closes, so a client
 * needs a new connection for every request. Test code and server threads meet in the maps and
 * lists under m_mutex, and m_changed wakes the waiting calls. Routes and scripts should be set
 * before the request that needs them, because the answer is chosen when the request has been read.
 */
#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <strings.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <map>
#include <set>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavras::test {

// An HTTPS server on 127.0.0.1 for the test's own host names, with a
// certificate made at start; nothing touches the network or the disk.
// Each path answers as its route says, or from its script while one is
// left; a silent route never answers and notes when the client gives up, a
// dropped one closes the connection unanswered, an endless one sends its
// body again and again until the client gives up. Every request is
// recorded, and the bytes of body sent on each path are counted.
class LoopbackHTTPSServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // Compares names without regard to case and returns the first match, so a repeated header
        // shows only its first value.
        std::optional<std::string> header(std::string const& name) const
        {
            for (auto const& [key, value] : headers) {
                if (::strcasecmp(key.c_str(), name.c_str()) == 0)
                    return value;
            }
            return std::nullopt;
        }

        struct Part {
            // The part's header lines, CR LF between them.
            std::string head;
            std::string content;
        };
        // The parts of a multipart body, by the boundary its Content-Type names.
        std::vector<Part> parts() const
        {
            auto const type = header("Content-Type").value_or("");
            auto const at = type.find("boundary=");
            if (at == std::string::npos)
                return {};
            // The 9 is the length of "boundary=". All that follows it is taken as the boundary, so
            // it has to be the last parameter and unquoted.
            auto const delimiter = "--" + type.substr(at + 9);
            std::vector<Part> result;
            auto position = body.find(delimiter);
            while (position != std::string::npos) {
                position += delimiter.size();
                // Two dashes right after the delimiter mark the end of the multipart body.
                if (body.compare(position, 2, "--") == 0)
                    break;
                auto const next = body.find("\r\n" + delimiter, position);
                if (next == std::string::npos)
                    break;
                // Skips the CR LF after the delimiter. With boundary "b" and the body "--b", CR
                // LF, "A: 1", an empty line, "hi", CR LF, "--b--", position is 3 and next is 15,
                // so the part is the 10 bytes from 5.
                auto const part = body.substr(position + 2, next - position - 2);
                auto const split = part.find("\r\n\r\n");
                // A part without an empty line counts as all head and no content.
                result.push_back({ part.substr(0, split), split == std::string::npos ? "" : part.substr(split + 4) });
                // Steps over the CR LF only, since the loop itself adds the delimiter's length.
                position = next + 2;
            }
            return result;
        }
    };

    // Left at its defaults, a route answers 200 with an empty body and Content-Length 0. If
    // several flags are set, drop wins over silent, and silent over endless; an endless route
    // ignores both length fields.
    struct Route {
        int status = 200;
        std::string body {};
        // Without it the body ends when the connection closes.
        bool declaresLength = true;
        // A declared length other than the body's own.
        std::optional<std::size_t> declaredLength {};
        std::optional<std::string> location {};
        bool silent = false;
        // Closes the connection without an answer.
        bool drop = false;
        // The body, without a declared length, over and over.
        bool endless = false;
    };

    explicit LoopbackHTTPSServer(std::vector<std::string> hosts)
        : m_hosts(std::move(hosts))
    {
        // Holds for the whole process. Without it, writing to a client that has left could end the
        // test run by signal instead of returning an error.
        std::signal(SIGPIPE, SIG_IGN);
        makeCertificate();
        m_context = SSL_CTX_new(TLS_server_method());
        if (!m_context || SSL_CTX_use_certificate(m_context, m_certificate) != 1 || SSL_CTX_use_PrivateKey(m_context, m_key) != 1)
            throw std::runtime_error("test server: no TLS context");
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the system picks a free one, and getsockname reads it back for
        // m_port.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 64) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("test server: no socket");
        m_port = ntohs(address.sin_port);
        // Started last, because the new thread uses the listener and the TLS context without a
        // lock.
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackHTTPSServer()
    {
        {
            // Set before the listener is shut down, so that the accept call this wakes finds
            // m_stopping true and its loop ends.
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        ::shutdown(m_listener, SHUT_RDWR);
        // Once the accept thread has ended, nothing adds to m_connections any more.
        m_acceptor.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(m_mutex);
            // The threads are moved out and joined without the lock, since they take m_mutex
            // themselves and would otherwise never finish.
            connections.swap(m_connections);
        }
        for (auto& connection : connections)
            connection.join();
        ::close(m_listener);
        // Freed only after every connection thread has been joined, as those threads make their
        // sessions from this context.
        SSL_CTX_free(m_context);
        X509_free(m_certificate);
        EVP_PKEY_free(m_key);
    }

    // The threads hold `this`, so the server must stay where it was made.
    LoopbackHTTPSServer(LoopbackHTTPSServer const&) = delete;
    LoopbackHTTPSServer& operator=(LoopbackHTTPSServer const&) = delete;

    int port() const { return m_port; }
    std::string const& certificatePEM() const { return m_certificatePEM; }
    // "host:port:127.0.0.1" for each host.
    std::vector<std::string> fixedAddresses() const
    {
        std::vector<std::string> result;
        for (auto const& host : m_hosts)
            result.push_back(host + ":" + std::to_string(m_port) + ":127.0.0.1");
        return result;
    }
    std::string url(std::string const& host, std::string const& path) const { return "https://" + host + ":" + std::to_string(m_port) + path; }

    void route(std::string const& path, Route route)
    {
        std::lock_guard lock(m_mutex);
        // Replaces an earlier route for the path. A request already being answered keeps its own
        // copy.
        m_routes[path] = std::move(route);
    }
    // Answers for the path, taken one per request before its route.
    void script(std::string const& path, std::vector<Route> answers)
    {
        std::lock_guard lock(m_mutex);
        // Replaces whatever was left of an earlier script; an empty list sends requests back to
        // the route.
        m_scripts[path] = std::move(answers);
    }
    std::vector<Request> recorded() const
    {
        std::lock_guard lock(m_mutex);
        return m_recorded;
    }
    // Counts requests read in full, including those for paths without a route, which get a 404.
    int requests(std::string const& path) const
    {
        std::lock_guard lock(m_mutex);
        auto const found = m_requests.find(path);
        return found == m_requests.end() ? 0 : found->second;
    }
    // The bytes of body written to clients on the path.
    std::size_t sent(std::string const& path) const
    {
        std::lock_guard lock(m_mutex);
        auto const found = m_sent.find(path);
        return found == m_sent.end() ? 0 : found->second;
    }
    // Waits up to `seconds` for the route's first request.
    bool waitForRequest(std::string const& path, double seconds)
    {
        std::unique_lock lock(m_mutex);
        // A request that came before the call counts too, so the wait cannot miss it. False means
        // the time ran out.
        return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_requests.contains(path); });
    }
    // Waits up to `seconds` for a client to leave a silent or endless route.
    bool waitForAbandoned(std::string const& path, double seconds)
    {
        std::unique_lock lock(m_mutex);
        // Paths are never taken out of m_abandoned, so after one client has left, later waits for
        // that path return true at once.
        return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_abandoned.contains(path); });
    }

private:
    void makeCertificate()
    {
        m_key = EVP_EC_gen("P-256");
        m_certificate = X509_new();
        if (!m_key || !m_certificate)
            throw std::runtime_error("test server: no key");
        // The field counts from zero: 2 means X.509 version 3, which extensions need.
        X509_set_version(m_certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_certificate), 1);
        // Both offsets are in seconds: valid from an hour ago until a day from now.
        X509_gmtime_adj(X509_getm_notBefore(m_certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(m_certificate), 86400);
        X509_set_pubkey(m_certificate, m_key);
        X509_NAME* name = X509_get_subject_name(m_certificate);
        // Needs at least one host, as front() on an empty list is undefined.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<unsigned char const*>(m_hosts.front().c_str()), -1, -1, 0);
        // Issuer and subject are the same name, because the certificate is signed with its own
        // key.
        X509_set_issuer_name(m_certificate, name);
        std::string names;
        // Hosts a.test and b.test give "DNS:a.test,DNS:b.test".
        for (auto const& host : m_hosts)
            names += (names.empty() ? "DNS:" : ",DNS:") + host;
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, m_certificate, m_certificate, nullptr, nullptr, 0);
        // The alternative names are what clients match the host against; CA:TRUE lets a client
        // take this same certificate as its trust root.
        for (auto const& [nid, value] : std::vector<std::pair<int, std::string>> { { NID_subject_alt_name, names }, { NID_basic_constraints, "critical,CA:TRUE" } }) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
            // X509_add_ext stores a copy, so the extension made here still has to be freed.
            X509_add_ext(m_certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Comes after every field and extension, since the signature covers them all.
        if (X509_sign(m_certificate, m_key, EVP_sha256()) == 0)
            throw std::runtime_error("test server: certificate not signed");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, m_certificate);
        char* data = nullptr;
        long const size = BIO_get_mem_data(bio, &data);
        // `data` points into the BIO's own memory, so the text is copied out before the BIO is
        // freed.
        m_certificatePEM.assign(data, static_cast<std::size_t>(size));
        BIO_free(bio);
    }

    void acceptLoop()
    {
        while (true) {
            int const client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            // Taken after accept returns, never while it blocks. Checking m_stopping and adding
            // the thread under one lock means no connection is added once stopping is seen.
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                if (client >= 0)
                    ::close(client);
                return;
            }
            if (client < 0)
                continue;
            m_connections.emplace_back([this, client] { serve(client); });
        }
    }

    bool stopping()
    {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }

    void serve(int client)
    {
        SSL* ssl = SSL_new(m_context);
        SSL_set_fd(ssl, client);
        // A client that refuses the certificate fails here, so its attempt is not counted as a
        // request.
        if (SSL_accept(ssl) == 1)
            answer(ssl, client);
        // Sends the TLS close notice, which lets a client tell the proper end of a body without a
        // length from a cut connection.
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(client);
    }

    void answer(SSL* ssl, int client)
    {
        std::string request;
        char buffer[4096];
        // A read may bring part of the body along with the head; those bytes are kept and used
        // below.
        while (request.find("\r\n\r\n") == std::string::npos) {
            int const n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        auto const headEnd = request.find("\r\n\r\n");
        Request recorded;
        recorded.method = request.substr(0, request.find(' '));
        auto const start = request.find(' ') + 1;
        // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a". A query
        // string stays in the path, so routes must be set with it.
        auto const path = request.substr(start, request.find(' ', start) - start);
        recorded.path = path;
        for (auto line = request.find("\r\n") + 2; line < headEnd;) {
            auto const end = request.find("\r\n", line);
            auto const text = request.substr(line, end - line);
            auto const colon = text.find(':');
            auto value = colon == std::string::npos ? std::string() : text.substr(colon + 1);
            // A value of spaces alone becomes empty, since erasing up to npos removes everything.
            value.erase(0, value.find_first_not_of(' '));
            recorded.headers.emplace_back(text.substr(0, colon), value);
            line = end + 2;
        }
        recorded.body = request.substr(headEnd + 4);
        auto const length = recorded.header("Content-Length");
        auto const wanted = length ? std::stoul(*length) : 0;
        // Without Content-Length nothing more is read. A client that leaves before its body is
        // complete is not recorded.
        while (recorded.body.size() < wanted) {
            int const n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                return;
            recorded.body.append(buffer, static_cast<std::size_t>(n));
        }
        Route route;
        {
            std::lock_guard lock(m_mutex);
            // Recording and choosing happen under one lock, so two requests at once on a path
            // cannot take the same script entry.
            m_requests[path] += 1;
            m_recorded.push_back(recorded);
            auto script = m_scripts.find(path);
            if (script != m_scripts.end() && !script->second.empty()) {
                route = script->second.front();
                script->second.erase(script->second.begin());
            } else {
                auto const found = m_routes.find(path);
                route = found == m_routes.end() ? Route { .status = 404, .body = "not found" } : found->second;
            }
        }
        // Sent before the answer, so waitForRequest also returns for silent and dropped routes.
        m_changed.notify_all();
        if (route.drop)
            return;
        if (route.silent) {
            // Until the client leaves or the server stops.
            while (!stopping()) {
                pollfd watch { client, POLLIN, 0 };
                // Wakes every 50 milliseconds to look at m_stopping, so the destructor is not held
                // up by a client that stays.
                if (::poll(&watch, 1, 50) > 0) {
                    if (SSL_read(ssl, buffer, sizeof buffer) <= 0) {
                        markAbandoned(path);
                        return;
                    }
                }
            }
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\nConnection: close\r\nContent-Type: image/jpeg\r\n";
        // A declaredLength of 20 with a 10-byte body announces 20, and the connection closes after
        // 10.
        if (route.declaresLength && !route.endless)
            head += "Content-Length: " + std::to_string(route.declaredLength.value_or(route.body.size())) + "\r\n";
        if (route.location)
            head += "Location: " + *route.location + "\r\n";
        head += "\r\n";
        if (SSL_write(ssl, head.data(), static_cast<int>(head.size())) <= 0)
            return;
        if (!route.endless) {
            // The result is dropped: leaving an ordinary route early does not mark it abandoned.
            write(ssl, path, route.body);
            return;
        }
        // An empty body would never write anything, so the loop would spin without noticing that
        // the client had left.
        while (!route.body.empty() && !stopping()) {
            if (!write(ssl, path, route.body)) {
                markAbandoned(path);
                return;
            }
        }
    }

    // The client left `path` before its answer ended.
    void markAbandoned(std::string const& path)
    {
        {
            std::lock_guard lock(m_mutex);
            m_abandoned.insert(path);
        }
        m_changed.notify_all();
    }

    bool write(SSL* ssl, std::string const& path, std::string const& body)
    {
        for (std::size_t at = 0; at < body.size();) {
            // Sending in pieces lets sent() grow during a long body: 150000 bytes go as 65536,
            // 65536 and 18928.
            auto const chunk = std::min<std::size_t>(65536, body.size() - at);
            if (SSL_write(ssl, body.data() + at, static_cast<int>(chunk)) <= 0)
                return false;
            at += chunk;
            // Locked only after the write, so a slow client does not block the other threads.
            std::lock_guard lock(m_mutex);
            m_sent[path] += chunk;
        }
        return true;
    }

    std::vector<std::string> m_hosts;
    EVP_PKEY* m_key = nullptr;
    X509* m_certificate = nullptr;
    std::string m_certificatePEM;
    SSL_CTX* m_context = nullptr;
    int m_listener = -1;
    int m_port = 0;
    // Guards m_stopping and the maps, lists and set below it. The fields above are set before the
    // accept thread starts and only read while it runs.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int> m_requests;
    std::map<std::string, std::size_t> m_sent;
    std::map<std::string, std::vector<Route>> m_scripts;
    std::vector<Request> m_recorded;
    std::set<std::string> m_abandoned;
    // Finished threads stay here too, until the destructor joins them.
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

}
