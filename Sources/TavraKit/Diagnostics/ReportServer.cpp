/*
 * Builds the payload, the requests and the results of a report's life on the server. payload()
 * redacts, cleans and cuts the fields, encode() fits the JSON to its limit, and uploadRequest()
 * wraps it with the pictures; send() then gives a Receipt, whose number and token statusRequest()
 * and deleteRequest() need. The exchanges share perform(), which turns the session's callback into
 * a future, and failureOf(), so transport failures mean the same for each. No state is kept
 * between calls, but the session is held by reference while an exchange runs.
 */
#include "TavraKit/Diagnostics/ReportServer.hpp"

#include "Platform/InternetDate.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/DiagnosticReport.hpp"
#include "TavraKit/Diagnostics/Redactor.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace tavras::ReportServer {

namespace {

using platform::HTTPFailure;
using platform::HTTPRequest;
using platform::HTTPResult;

// What `plain` drops: the C0 controls but tab, line feed and carriage
// return, and DEL. The format characters and every other default-ignorable
// character go too: they are drawn as nothing, so one inside a secret hid
// it from redaction while a reader still sees it whole. (Joined emoji may
// come apart, and an emoji may lose its variation selector.)
bool notPlain(char32_t scalar)
{
    // A tab (9) stays and a NUL (0) goes by the first test; a zero-width space (U+200B) passes
    // that one and is caught as a format character.
    return !(scalar == 9 || scalar == 10 || scalar == 13 || (scalar > 31 && scalar != 127)) || platform::isFormatCharacter(scalar)
        || platform::isDefaultIgnorable(scalar);
}

bool isAllowed(char32_t scalar, std::string_view allowed)
{
    // The range test has to come first: the cast alone would cut U+0141 down to 0x41 and take it
    // for "A".
    return scalar < 0x80 && allowed.find(static_cast<char>(scalar)) != std::string_view::npos;
}

// The allowed sets are ASCII, so what is kept has one byte per scalar.
std::string allowedOnly(std::string_view text, std::string_view allowed)
{
    std::string kept;
    for (char32_t const scalar : platform::scalars(text)) {
        if (isAllowed(scalar, allowed))
            kept += static_cast<char>(scalar);
    }
    return kept;
}

std::string token(std::string_view text, std::size_t limit, std::string_view allowed)
{
    // Trimming comes after the cut, since the allowed sets hold a space and the cut can leave one
    // at the end. A field with nothing left becomes "unknown", so it is never sent empty.
    auto result = platform::trimmedWhitespace(allowedOnly(text, allowed).substr(0, limit));
    return result.empty() ? "unknown" : result;
}

std::optional<std::string> encoded(Payload const& payload)
{
    try {
        return platform::encodeJson(payload, { .escapeSlashes = false });
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

std::future<HTTPResult> perform(HTTPRequest request, platform::HTTPSession& session)
{
    // The callback shares ownership of the promise because this function returns before the answer
    // comes, and the promise must live until then.
    auto promise = std::make_shared<std::promise<HTTPResult>>();
    auto answer = promise->get_future();
    auto const task = session.dataTask(std::move(request), [promise](HTTPResult result) { promise->set_value(std::move(result)); });
    session.resume(task);
    return answer;
}

// An answer too large to keep is one that cannot be read.
Failure failureOf(HTTPFailure failure)
{
    switch (failure) {
    case HTTPFailure::unanswered:
        return Failure::offline;
    case HTTPFailure::tooLarge:
        return Failure::server;
    }
    return Failure::server;
}

// Blocks until the answer is in, so it belongs on the exchange's own thread. Only the exact status
// in `expecting` is a success: an upload answered 200 instead of 201 is a server failure.
std::variant<std::string, Failure> fetch(HTTPRequest const& request, platform::HTTPSession& session, long expecting)
{
    auto const result = perform(request, session).get();
    if (auto const* failure = std::get_if<HTTPFailure>(&result))
        return failureOf(*failure);
    auto const& response = std::get<platform::HTTPResponse>(result);
    if (response.status == expecting)
        return response.body;
    // 429 lies inside the 4xx range, so it must be tested before it.
    if (response.status == 429)
        return Failure::busy;
    if (response.status >= 400 && response.status <= 499)
        return Failure::refused;
    return Failure::server;
}

// RFC 6750's b64token. The token goes back into a header as it stands, so
// one the server could have chosen to carry a header of its own (a line
// break in it) is refused where it arrives.
bool isBearerToken(std::string_view token)
{
    // "=" may stand only at the end. "ab==" is checked as "ab" and passes; "a=b" is checked whole
    // and fails on its "="; an empty token or one of "=" alone has no other character and is
    // refused.
    auto const padding = token.find_last_not_of('=');
    if (padding == std::string_view::npos)
        return false;
    auto const characters = token.substr(0, padding + 1);
    return std::all_of(characters.begin(), characters.end(),
        [](char c) { return platform::isASCIILetterOrDigit(c) || std::string_view("-._~+/").find(c) != std::string_view::npos; });
}

// One more path component, escaped so that it stays one: "/" too, and a
// component of dots that would climb the path.
std::string pathComponent(std::string_view text)
{
    std::string escaped;
    for (char const c : platform::URL::percentEncodedPath(text)) {
        if (c == '/')
            escaped += "%2F";
        else
            escaped += c;
    }
    // Only a component made wholly of dots is rewritten: ".." becomes "%2E%2E", while "1.5" keeps
    // its dot.
    if (!escaped.empty() && escaped.find_first_not_of('.') == std::string::npos) {
        std::string dots;
        for (std::size_t i = 0; i < escaped.size(); ++i)
            dots += "%2E";
        return dots;
    }
    return escaped;
}

HTTPRequest reportRequest(platform::URL const& base, Receipt const& receipt, std::string method)
{
    auto text = base.text();
    // A base address with or without its final "/" gives the same result.
    if (text.empty() || text.back() != '/')
        text += '/';
    text += pathComponent(receipt.number);
    auto url = platform::URL::parse(text);
    // Thrown while the request is being built, on the caller's thread, and so not through the
    // future of a later exchange.
    if (!url)
        throw std::invalid_argument("Not a report address: " + text);
    // The local cache is passed over because an answer kept from earlier could show a state the
    // report has since left.
    return HTTPRequest {
        .method = std::move(method),
        .url = std::move(*url),
        .headers = { { "Authorization", "Bearer " + receipt.token }, { "Accept", "application/json" } },
        .timeoutSeconds = 30,
        .cachePolicy = HTTPRequest::CachePolicy::reloadIgnoringLocalCacheData,
    };
}

}

Payload::Line Payload::Line::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("title"), d.required<std::string>("detail") };
}

void Payload::Line::encode(platform::Encoder& e) const
{
    e.set("title", title);
    e.set("detail", detail);
}

void Payload::encode(platform::Encoder& e) const
{
    e.set("appVersion", appVersion);
    e.set("osVersion", osVersion);
    e.set("macModel", macModel);
    e.set("summary", summary);
    e.set("note", note);
    e.set("text", text);
}

SentCopy SentCopy::of(Payload const& payload, std::int64_t screenshots)
{
    // The values fill the members by position. The first four are all strings, so a changed order
    // in the struct would mix them up without a compile error; decode below depends on the same
    // order.
    return { payload.appVersion, payload.osVersion, payload.macModel, payload.note, screenshots };
}

SentCopy SentCopy::decode(platform::Decoder const& d)
{
    return {
        d.required<std::string>("appVersion"),
        d.required<std::string>("osVersion"),
        d.required<std::string>("macModel"),
        d.required<std::string>("note"),
        d.required<std::int64_t>("screenshots"),
    };
}

void SentCopy::encode(platform::Encoder& e) const
{
    e.set("appVersion", appVersion);
    e.set("osVersion", osVersion);
    e.set("macModel", macModel);
    e.set("note", note);
    e.set("screenshots", screenshots);
}

namespace {

platform::Date internetDate(platform::Decoder const& d, std::string_view key)
{
    auto const child = d.at(key);
    auto const text = child.as<std::string>();
    auto const date = platform::internetDate(text);
    // The code counts on corrupted() not returning, as the next step reads the date.
    if (!date)
        child.corrupted("Expected date string to be ISO8601-formatted.");
    return *date;
}

}

Receipt Receipt::decode(platform::Decoder const& d)
{
    Receipt receipt {
        .number = d.required<std::string>("number"),
        .token = d.required<std::string>("token"),
        .sent = internetDate(d, "sent"),
    };
    // internetDate demands a value, so the key is looked for first; a receipt of a report that was
    // not deleted has none.
    if (d.hasValue("deletedAt"))
        receipt.deletedAt = internetDate(d, "deletedAt");
    receipt.sentCopy = d.optional<SentCopy>("sentCopy");
    return receipt;
}

void Receipt::encode(platform::Encoder& e) const
{
    e.set("number", number);
    e.set("token", token);
    // Whole seconds are written, so a receipt read back can differ from the one saved by a
    // fraction of a second.
    e.set("sent", platform::internetDateText(sent));
    if (deletedAt)
        e.set("deletedAt", platform::internetDateText(*deletedAt));
    e.setIfPresent("sentCopy", sentCopy);
}

Status Status::decode(platform::Decoder const& d)
{
    // Both times stay text as the server wrote them. If one of the five keys is missing, decoding
    // fails and status() answers with a server failure.
    return {
        d.required<std::string>("number"),
        d.required<std::string>("status"),
        d.required<std::string>("statusLabel"),
        d.required<std::string>("createdAt"),
        d.required<std::string>("updatedAt"),
    };
}

Payload payload(DiagnosticReport const& report, std::vector<std::pair<std::string, std::string>> const& summary, std::string_view note, std::string_view text,
    Redactor const& redactor)
{
    // Each field is redacted both as it stands and as cleaning leaves it,
    // since either can show a secret that the other hides; a token field is
    // made plain on the way, so that a control character inside a secret
    // does not hide it along with the signs outside the field's set. The
    // cleaned result is redacted again, and only then cut to its limit.
    auto const plainRedacted = [&](std::string_view text) { return redactor.redact(redactor.redactDropping(text, notPlain)); };
    auto const tokenRedacted = [&](std::string_view text, std::size_t limit, std::string_view allowed) {
        auto const plainText = redactor.redactDropping(text, notPlain);
        auto const cleaned = redactor.redactDropping(plainText, [&](char32_t scalar) { return !isAllowed(scalar, allowed); });
        // token() filters once more because this last redaction can bring in placeholder signs
        // such as "<" and ">", which neither allowed set holds.
        return token(redactor.redact(cleaned), limit, allowed);
    };
    Payload result;
    // Redacting before the cut matters: an address lying across the 5000th unit would otherwise be
    // cut to a piece that the redactor may not recognise. The limit counts UTF-16 units, so most
    // emoji take two or more.
    result.note = platform::prefixUTF16(plainRedacted(platform::trimmed(note)), 5000);
    result.appVersion = tokenRedacted(report.app.version, 32, versionCharacters);
    result.osVersion = tokenRedacted(report.mac.osVersion, 64, versionCharacters);
    result.macModel = tokenRedacted(report.mac.model, 64, modelCharacters);
    // Summary lines after the sixteenth are left out.
    for (std::size_t i = 0; i < summary.size() && i < 16; ++i)
        result.summary.push_back({ platform::prefixUTF16(plainRedacted(summary[i].first), 80), platform::prefixUTF16(plainRedacted(summary[i].second), 400) });
    // No limit is set here; encode() shortens this field when the whole payload is too large.
    result.text = plainRedacted(text);
    return result;
}

std::string encode(Payload const& payload)
{
    auto current = payload;
    // Only the text is shortened. With 70,000 bytes of JSON and 50,000 of text, 10,000 are over,
    // so 38,000 bytes of text stay. The extra 2,000 make room for the marker. Escaping can make a
    // text byte longer in JSON but not shorter, so each byte dropped frees at least one.
    for (int round = 0; round < 8; ++round) {
        auto const bytes = encoded(current);
        if (!bytes)
            break;
        if (bytes->size() <= payloadLimit)
            return *bytes;
        auto const over = bytes->size() - payloadLimit;
        auto const size = current.text.size();
        std::size_t const keep = size > over + 2000 ? size - over - 2000 : 0;
        // The cut counts bytes and can split a character, so the end is repaired before it is
        // encoded again. A further round cuts from the end too and takes the earlier marker with
        // it, so markers do not pile up.
        current.text = platform::repairedUTF8(std::string_view(current.text).substr(0, keep)) + std::string(trimmingMarker);
    }
    // Reached when encoding failed or eight rounds were not enough, as when the other fields alone
    // pass the limit. The result may then still be over it, and is "{}" if even this cannot be
    // encoded.
    current.text = std::string(trimmingMarker);
    return encoded(current).value_or("{}");
}

// The boundary must not occur in the payload or in a picture's bytes, since a receiver would end
// the part there; nothing here checks that. Pictures after the third are left out. Every picture
// uses the same field name, and the number in its file name tells them apart.
HTTPRequest uploadRequest(platform::URL const& to, Payload const& payload, std::vector<Attachment> const& attachments, std::string_view boundary)
{
    std::string const b(boundary);
    std::string body = "--" + b + "\r\nContent-Disposition: form-data; name=\"report\"\r\nContent-Type: application/json\r\n\r\n" + encode(payload) + "\r\n";
    for (std::size_t k = 1; k <= attachments.size() && k <= maxAttachments; ++k) {
        auto const& attachment = attachments[k - 1];
        auto const extension = attachment.mimeType == "image/png" ? "png" : "jpg";
        body += "--" + b + "\r\nContent-Disposition: form-data; name=\"screenshot\"; filename=\"screenshot-" + std::to_string(k) + "." + extension
            + "\"\r\nContent-Type: " + attachment.mimeType + "\r\n\r\n" + attachment.data + "\r\n";
    }
    // The two dashes after the boundary mark the end of the whole body.
    body += "--" + b + "--\r\n";
    return HTTPRequest {
        .method = "POST",
        .url = to,
        .headers = { { "Content-Type", "multipart/form-data; boundary=" + b }, { "Accept", "application/json" }, { "X-Tavras-Client", "1" } },
        .body = std::move(body),
        .timeoutSeconds = 30,
    };
}

HTTPRequest statusRequest(platform::URL const& base, Receipt const& receipt)
{
    return reportRequest(base, receipt, "GET");
}

HTTPRequest deleteRequest(platform::URL const& base, Receipt const& receipt)
{
    return reportRequest(base, receipt, "DELETE");
}

std::future<std::variant<Receipt, Failure>> send(HTTPRequest request, platform::HTTPSession& session, double retryDelay, platform::Date now)
{
    // The session must outlive the exchange. A future from std::async waits in its destructor, so
    // dropping it early blocks the caller until the exchange is over, retry delay included.
    return std::async(std::launch::async, [request = std::move(request), &session, retryDelay, now]() -> std::variant<Receipt, Failure> {
        auto result = fetch(request, session, 201);
        // Busy and refused are answers the server chose to give, so they are returned without a
        // second try.
        if (auto const* failure = std::get_if<Failure>(&result); failure && (*failure == Failure::offline || *failure == Failure::server)) {
            // A zero, negative, infinite or NaN delay means an immediate retry, so sleep_for gets
            // only finite, positive times.
            if (std::isfinite(retryDelay) && retryDelay > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(retryDelay));
            result = fetch(request, session, 201);
        }
        if (auto const* failure = std::get_if<Failure>(&result))
            return *failure;
        try {
            auto const json = platform::parseJson(std::get<std::string>(result));
            platform::Decoder const d(json);
            auto number = d.required<std::string>("number");
            auto token = d.required<std::string>("token");
            // Readable JSON is not enough: without a number and a usable token, the receipt could
            // not serve for a later status or delete request.
            if (number.empty() || !isBearerToken(token))
                return Failure::server;
            // The time is the caller's `now`, taken before the upload began, not one from the
            // server.
            return Receipt { .number = std::move(number), .token = std::move(token), .sent = now };
        } catch (platform::DecodingError const&) {
            return Failure::server;
        }
    });
}

std::future<std::variant<Status, Failure>> status(HTTPRequest request, platform::HTTPSession& session)
{
    return std::async(std::launch::async, [request = std::move(request), &session]() -> std::variant<Status, Failure> {
        auto const result = fetch(request, session, 200);
        if (auto const* failure = std::get_if<Failure>(&result))
            return *failure;
        try {
            return platform::decodeJson<Status>(std::get<std::string>(result));
        } catch (platform::DecodingError const&) {
            return Failure::server;
        }
    });
}

std::future<std::optional<Failure>> deleteReport(HTTPRequest request, platform::HTTPSession& session)
{
    return std::async(std::launch::async, [request = std::move(request), &session]() -> std::optional<Failure> {
        // Uses perform() and not fetch(), because three statuses count as success here and fetch()
        // would turn one of them, 404, into refused.
        auto const result = perform(request, session).get();
        if (auto const* failure = std::get_if<HTTPFailure>(&result))
            return failureOf(*failure);
        auto const code = std::get<platform::HTTPResponse>(result).status;
        if (code == 200 || code == 204 || code == 404)
            return std::nullopt;
        if (code == 429)
            return Failure::busy;
        if (code >= 400 && code <= 499)
            return Failure::refused;
        return Failure::server;
    });
}

std::int64_t picturesTaken(std::int64_t have, std::int64_t offered)
{
    // With 1 attached and 5 offered, 2 fit; with 4 attached, the difference is -1 and the result
    // 0. The cast to a signed type is what lets the difference go below zero.
    return std::max<std::int64_t>(0, std::min<std::int64_t>(static_cast<std::int64_t>(maxAttachments) - have, offered));
}

}
