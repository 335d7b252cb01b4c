#pragma once

#include "Platform/Date.hpp"
#include "Platform/HTTPSession.hpp"
#include "Platform/JsonFwd.hpp"

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavras {

struct DiagnosticReport;
struct Redactor;

// The exchanges with the maker's report server: the upload payload built
// from a problem report (redacted, cleaned of control characters, bounded),
// the three requests (upload, status, delete), and the mapping of every
// answer to a result or one of four failures. The app owns the addresses,
// the session, the boundary, the retry delay and the clock.
namespace ReportServer {

inline constexpr std::string_view retention = "12 months";
inline constexpr std::size_t maxAttachments = 3;
// Published to callers; nothing here checks it.
inline constexpr std::size_t attachmentLimit = 3 * 1'048'576;
inline constexpr std::string_view versionCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.+-() ";
inline constexpr std::string_view modelCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz,- ";
inline constexpr std::size_t payloadLimit = 60'000;
inline constexpr std::string_view trimmingMarker = "\n[trimmed to fit]\n";

struct Payload {
    struct Line {
        std::string title;
        std::string detail;

        static Line decode(platform::Decoder const& d);
        void encode(platform::Encoder& e) const;
        bool operator==(Line const&) const = default;
    };

    std::string appVersion;
    std::string osVersion;
    std::string macModel;
    std::vector<Line> summary;
    std::string note;
    std::string text;

    void encode(platform::Encoder& e) const;
    bool operator==(Payload const&) const = default;
};

struct Attachment {
    std::string data;
    std::string mimeType;

    bool operator==(Attachment const&) const = default;
};

// What was sent, for showing later; the summary and the text are not kept.
struct SentCopy {
    std::string appVersion;
    std::string osVersion;
    std::string macModel;
    std::string note;
    std::int64_t screenshots = 0;

    static SentCopy of(Payload const& payload, std::int64_t screenshots);
    static SentCopy decode(platform::Decoder const& d);
    void encode(platform::Encoder& e) const;
    bool operator==(SentCopy const&) const = default;
};

// A sent report as the app remembers it. Its JSON form writes dates as
// ISO 8601 internet dates in whole seconds.
struct Receipt {
    std::string number;
    // Sent back only as the bearer token of status and delete requests; an
    // upload's answer gives one only in RFC 6750's b64token characters.
    std::string token;
    platform::Date sent;
    std::optional<platform::Date> deletedAt {};
    std::optional<SentCopy> sentCopy {};

    static Receipt decode(platform::Decoder const& d);
    void encode(platform::Encoder& e) const;
    bool operator==(Receipt const&) const = default;
};

struct Status {
    std::string number;
    std::string status;
    std::string statusLabel;
    std::string createdAt;
    std::string updatedAt;

    static Status decode(platform::Decoder const& d);
    bool operator==(Status const&) const = default;
};

enum class Failure {
    // The request failed in transport.
    offline,
    // HTTP 429.
    busy,
    // Another 4xx.
    refused,
    // Anything else: an unexpected status, or a body unreadable or too
    // large to keep.
    server,
};

Payload payload(DiagnosticReport const& report, std::vector<std::pair<std::string, std::string>> const& summary, std::string_view note, std::string_view text,
    Redactor const& redactor);
// Compact JSON with plain "/", at most payloadLimit bytes whenever trimming
// the text can get it there.
std::string encode(Payload const& payload);

platform::HTTPRequest uploadRequest(platform::URL const& to, Payload const& payload, std::vector<Attachment> const& attachments, std::string_view boundary);
platform::HTTPRequest statusRequest(platform::URL const& base, Receipt const& receipt);
platform::HTTPRequest deleteRequest(platform::URL const& base, Receipt const& receipt);

// Each runs on a thread of its own and answers through the future; the
// upload is retried once, after `retryDelay` seconds, when the first try
// is offline or a server failure.
std::future<std::variant<Receipt, Failure>> send(platform::HTTPRequest request, platform::HTTPSession& session, double retryDelay, platform::Date now);
std::future<std::variant<Status, Failure>> status(platform::HTTPRequest request, platform::HTTPSession& session);
// Nothing on success: a report the server no longer has counts as deleted.
std::future<std::optional<Failure>> deleteReport(platform::HTTPRequest request, platform::HTTPSession& session);

// How many of `offered` screenshots fit beside `have` already attached.
std::int64_t picturesTaken(std::int64_t have, std::int64_t offered);

}

}
