/*
 * Follows a diagnostic report from its raw fields to the server's answer. The payload tests turn a
 * report into cleaned, bounded and redacted fields, then into JSON held under a size limit. The
 * request tests pin down the HTTP messages built from such a payload without sending them. The
 * exchange tests send them through a real HTTPS session to a scripted loopback server and check
 * which receipt, status or failure comes back. They share a fixture with its own server, session
 * and fixed time, and a sample payload whose encoding serves as the expected body.
 */
#include "TavraKit/Diagnostics/ReportServer.hpp"

#include "Platform/InternetDate.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/DiagnosticReport.hpp"
#include "TavraKit/Diagnostics/Redactor.hpp"
#include "TestSupport/LoopbackHTTPSServer.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::ReportServer;
using platform::URL;
using test::LoopbackHTTPSServer;
using namespace std::string_literals;

namespace {

std::string repeated(std::string const& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The values are given by position, so their order must stay that of the fields in Payload: app
// version, system version, model, summary, note, text.
Payload sample()
{
    return Payload { "2.1 (345)", "15.3", "Mac15,3", { { "Tavras", "Version 2.1" } }, "note", "text" };
}

}

TEST(ReportServerPayload, CleansAndBoundsEveryField)
{
    DiagnosticReport report;
    // Greek letters are not kept in a version, which leaves nothing here, and a version with
    // nothing left becomes "unknown".
    report.app.version = "\u03b1\u03b2\u03b3";
    report.mac.osVersion = "  15.3 (24D60)\t";
    report.mac.model = "MacBook Pro (M3)";
    std::vector<std::pair<std::string, std::string>> summary;
    // Twenty rows go in and the first sixteen come out, so "t15" is the last title kept.
    for (int i = 0; i < 20; ++i)
        summary.emplace_back("t" + std::to_string(i), "d\x1b\x7f" "x\t\r\n\u0085");
    summary[0].first = repeated("\U0001F600", 100);
    summary[1].first = repeated("a", 100);
    summary[2].second = repeated("\u00e9", 500);
    // The length of 8 is needed because the text holds a zero byte, at which a plain C string
    // would end. The literal is split after \x1b because the "c" would otherwise be read as
    // another hex digit.
    auto const p = payload(report, summary, " \n" + repeated("n", 6000) + "\n", std::string("a\0b\x1b" "c\x7f\td", 8), Redactor {});
    EXPECT_EQ(p.appVersion, "unknown");
    EXPECT_EQ(p.osVersion, "15.3 (24D60)");
    EXPECT_EQ(p.macModel, "MacBook Pro M3");
    ASSERT_EQ(p.summary.size(), 16u);
    EXPECT_EQ(p.summary[0].title, repeated("\U0001F600", 40));
    EXPECT_EQ(p.summary[1].title, repeated("a", 80));
    EXPECT_EQ(p.summary[2].detail, repeated("\u00e9", 400));
    EXPECT_EQ(p.summary[15].title, "t15");
    // Escape and delete go, while tab, line breaks and U+0085 stay in a detail.
    EXPECT_EQ(p.summary[3].detail, "dx\t\r\n\u0085");
    // Trimming has to come before the cut. Cutting the raw note at 5,000 first would spend two
    // places on the leading space and newline and leave 4,998 letters.
    EXPECT_EQ(p.note, repeated("n", 5000));
    EXPECT_EQ(p.text, "abc\td");

    report.app.version = "2.1 (345)";
    auto const blank = payload(report, {}, " \n\t ", "", Redactor {});
    // A note of white space becomes empty; unlike the versions it has no "unknown" to fall back
    // on.
    EXPECT_EQ(blank.note, "");
    EXPECT_EQ(blank.appVersion, "2.1 (345)");
    EXPECT_EQ(blank.summary.size(), 0u);
    report.mac.osVersion = "";
    EXPECT_EQ(payload(report, {}, "", "", Redactor {}).osVersion, "unknown");

    // An emoji loses its variation selector; a skin tone, an accent and
    // other scripts' marks stay.
    EXPECT_EQ(payload(report, {}, "Thanks \u2764\uFE0F \U0001F44D\U0001F3FD cafe\u0301 \u05E9\u05C1 \u0915\u094D", "", Redactor {}).note,
        "Thanks \u2764 \U0001F44D\U0001F3FD cafe\u0301 \u05E9\u05C1 \u0915\u094D");
}

TEST(ReportServerPayload, FindsSecretsThatControlCharactersSplit)
{
    // Such a secret shows only once cleaning has dropped the characters.
    Redactor const redactor { { .userNames = { "Ann Lee" }, .hostNames = { "Anns-Mac" } } };
    DiagnosticReport report;
    // The middle dot is dropped from a version, which joins "A" and "nn" into a name. The
    // placeholder then loses its angle brackets in this field, so "name" is expected here and
    // "<name>" in the note.
    report.app.version = "2.1 A\u00b7nn";
    report.mac.osVersion = "15.3 192.168.1.20\u00e9";
    report.mac.model = "Anns-M\u00e9ac";
    // The s suffix keeps the text after the embedded zero bytes. The literals are split where the
    // next letter, as in "ee" or "ac", would be taken as part of the hex escape.
    auto const p = payload(report, { { "A\x01nn", "192.168.1\0.20"s } }, "A\x01nn L\x7f" "ee at 192.168.1\0.20 mail zed99@exa\x1fmple.com on Anns-M\x02" "ac"s, "", redactor);
    EXPECT_EQ(p.note, "<name> at <ip address> mail <email> on <computer name>");
    EXPECT_EQ(p.appVersion, "2.1 name");
    EXPECT_EQ(p.osVersion, "15.3 ip address");
    EXPECT_EQ(p.macModel, "computer name");
    ASSERT_EQ(p.summary.size(), 1u);
    EXPECT_EQ(p.summary[0].title, "<name>");
    EXPECT_EQ(p.summary[0].detail, "<ip address>");
}

// Cleaning drops signs that redaction recognises a secret by ("@", ":", "/")
// and joins the words that a control character bounds, while a control,
// format or other invisible character inside a secret hides it until
// cleaning: whatever either order finds is gone. Each text goes into every field; `field` is the one
// whose result is given.
TEST(ReportServerPayload, NothingRedactionFindsBeforeOrAfterCleaningSurvives)
{
    Redactor const redactor { { .homeDirectory = "/Users/ann", .userNames = { "Ann Lee" }, .hostNames = { "Anns-Mac" } } };
    auto const url = *URL::parse("https://reports.test/v1/reports");
    struct Case {
        std::string text;
        // A pointer to member, so that one loop can check a different field of the payload for
        // each case.
        std::string Payload::*field;
        std::string sent;
        // Written in lower case, because the search runs over a lowercased body.
        std::vector<std::string> absent;
    };
    for (auto const& c : std::vector<Case> {
             { "2.1 (ann@example.com)", &Payload::appVersion, "2.1 (email)", { "ann", "example" } },
             { "15.3 fe80::1c2b:3ff:fe4a:9d1", &Payload::osVersion, "15.3 ip address", { "fe80", "1c2b" } },
             { "MacBook a4:83:e7:12:34:56 /Users/ann/secret-plan", &Payload::macModel, "MacBook mac address", { "a483", "a4:83", "secret", "ann" } },
             { "Lee\u0001s Anns-Mac\u0002x at 192.168.1.20\u0000a"s, &Payload::note, "<name>s <computer name>x at <ip address>a", { "lee", "anns", "192.168" } },
             { "ip 192.168\u200B.1.20 mail ann\u200B@example.com by A\u00ADnn L\u2060ee", &Payload::note, "ip <ip address> mail <email> by <name>",
                 { "192.168", "example.com", "ann", "lee" } },
             { "mail zed99@exa\u001Fmple.com on Anns-M\u0002ac", &Payload::text, "mail <email> on <computer name>", { "zed99", "example.com", "anns-mac" } },
             { "mail ann.lee@exa\u034Fmple.com ip 192.168\uFE0F.1.20 by A\u3164nn", &Payload::note, "mail <email> ip <ip address> by <name>",
                 { "ann", "example.com", "192.168", "lee" } },
             { "mail zed@ex\u115Fample.org on A\u1160nns-M\uFFA0ac at 10.0\U000E0100.0.1", &Payload::text, "mail <email> on <computer name> at <ip address>",
                 { "zed", "example.org", "anns", "10.0" } },
             { "15.3 (A\u180Bnn)", &Payload::osVersion, "15.3 (name)", { "ann" } },
         }) {
        SCOPED_TRACE(c.text);
        DiagnosticReport report;
        // The same text goes through the strict version and model fields and the freer summary,
        // note and text, since each kind of cleaning can hide or reveal a secret in its own way.
        report.app.version = report.mac.osVersion = report.mac.model = c.text;
        auto const p = payload(report, { { c.text, c.text } }, c.text, c.text, redactor);
        EXPECT_EQ(p.*c.field, c.sent);
        // Searching the whole upload body covers the fields whose exact result the case does not
        // give. Lowercasing it also catches a leftover that differs from the listed secret only in
        // case.
        auto const body = platform::lowercased(uploadRequest(url, p, {}, "B").body);
        for (auto const& secret : c.absent)
            EXPECT_EQ(body.find(secret), std::string::npos) << secret << " in " << body;
    }
}

TEST(ReportServerPayload, EncodesCompactWithPlainSlashesAndTrimsToFit)
{
    auto p = sample();
    p.note = "a/b \"q\"";
    // The delimiter j is needed because the version ends in a bracket followed by a quote, which
    // would close a plain raw string. The comparison also fixes the order of the keys.
    EXPECT_EQ(encode(p), R"j({"appVersion":"2.1 (345)","osVersion":"15.3","macModel":"Mac15,3","summary":[{"title":"Tavras","detail":"Version 2.1"}],"note":"a/b \"q\"","text":"text"})j");

    p.text.clear();
    // The size of the document with an empty text. Each plain letter adds one byte to it, so
    // payloadLimit - base letters fill the limit exactly, and a document of exactly that size is
    // left whole.
    auto const base = encode(p).size();
    p.text = repeated("a", payloadLimit - base);
    EXPECT_EQ(encode(p).size(), payloadLimit);
    EXPECT_EQ(platform::parseJson(encode(p))["text"], p.text);

    p.text += "a";
    auto trimmed = platform::parseJson(encode(p))["text"].get<std::string>();
    EXPECT_TRUE(trimmed.ends_with(trimmingMarker));
    // The text had payloadLimit - base + 1 bytes. The cut takes the 1 byte of excess and 2,000
    // more, and then the marker is added.
    EXPECT_EQ(trimmed.size(), payloadLimit - base + 1 - 1 - 2000 + trimmingMarker.size());

    // A cut inside a two-byte character leaves a replacement character.
    // The first round keeps 58,000 bytes less the rest of the document.
    auto const keep = payloadLimit - 2000 - base;
    // The leading "a" makes the cut fall inside a character whatever the parity of keep. With keep
    // at 10, the "a" and four characters fill 9 bytes and the tenth is half a character; with keep
    // at 9 and no "a", the ninth byte is the half. The extra 1,000 characters push the document
    // over the limit.
    p.text = std::string(keep % 2 == 0 ? "a" : "") + repeated("\u00e9", (payloadLimit - base) / 2 + 1000);
    auto const cut = platform::parseJson(encode(p))["text"].get<std::string>();
    EXPECT_LE(encode(p).size(), payloadLimit);
    EXPECT_TRUE(cut.ends_with("\uFFFD" + std::string(trimmingMarker))) << cut.substr(cut.size() - 30);

    // A newline takes two bytes in JSON, so the text encodes to 200,000 bytes. The excess counted
    // in encoded bytes is then larger than the 100,000 characters there are to cut, and only the
    // marker remains.
    p.text = std::string(100'000, '\n');
    EXPECT_EQ(platform::parseJson(encode(p))["text"], trimmingMarker);
}

TEST(ReportServerRequests, UploadBodyByteForByte)
{
    // Five pictures go in and the first three come out, in their order; the contents "4" and "5"
    // must not appear in the body.
    std::vector<Attachment> attachments { { "P", "image/png" }, { "J", "image/jpeg" }, { "H", "image/heic" }, { "4", "image/png" }, { "5", "image/png" } };
    auto const url = *URL::parse("https://reports.test/v1/reports");
    auto const request = uploadRequest(url, sample(), attachments, "BOUND");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, url);
    EXPECT_EQ(request.timeoutSeconds, 30);
    EXPECT_EQ(request.cachePolicy, platform::HTTPRequest::CachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>> {
                                   { "Content-Type", "multipart/form-data; boundary=BOUND" }, { "Accept", "application/json" }, { "X-Tavras-Client", "1" } }));
    // Written out in full because a multipart reader depends on every CRLF: a blank line ends the
    // headers of a part, and the line break before a boundary belongs to the boundary, not to the
    // content. File names count from 1.
    EXPECT_EQ(request.body,
        "--BOUND\r\nContent-Disposition: form-data; name=\"report\"\r\nContent-Type: application/json\r\n\r\n" + encode(sample()) + "\r\n"
        "--BOUND\r\nContent-Disposition: form-data; name=\"screenshot\"; filename=\"screenshot-1.png\"\r\nContent-Type: image/png\r\n\r\nP\r\n"
        "--BOUND\r\nContent-Disposition: form-data; name=\"screenshot\"; filename=\"screenshot-2.jpg\"\r\nContent-Type: image/jpeg\r\n\r\nJ\r\n"
        "--BOUND\r\nContent-Disposition: form-data; name=\"screenshot\"; filename=\"screenshot-3.jpg\"\r\nContent-Type: image/heic\r\n\r\nH\r\n"
        "--BOUND--\r\n");
    // Without pictures the closing boundary follows the report part directly.
    EXPECT_EQ(uploadRequest(url, sample(), {}, "B").body,
        "--B\r\nContent-Disposition: form-data; name=\"report\"\r\nContent-Type: application/json\r\n\r\n" + encode(sample()) + "\r\n--B--\r\n");
}

TEST(ReportServerRequests, StatusAndDeleteCarryTheTokenAsBearer)
{
    // The number has to stay a single path segment, so its space and slash are percent-encoded; a
    // bare slash would start a new segment.
    Receipt const receipt { .number = "7F 2A/..", .token = "secret", .sent = {} };
    // The address may end in a slash or not; both must give the same request, without a doubled
    // slash.
    for (auto const* base : { "https://reports.test/v1/reports", "https://reports.test/v1/reports/" }) {
        auto const request = statusRequest(*URL::parse(base), receipt);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.url.text(), "https://reports.test/v1/reports/7F%202A%2F..");
        EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>> { { "Authorization", "Bearer secret" }, { "Accept", "application/json" } }));
        EXPECT_EQ(request.cachePolicy, platform::HTTPRequest::CachePolicy::reloadIgnoringLocalCacheData);
        EXPECT_EQ(request.timeoutSeconds, 30);
        EXPECT_TRUE(request.body.empty());
        auto removal = deleteRequest(*URL::parse(base), receipt);
        EXPECT_EQ(removal.method, "DELETE");
        // With the method made equal, one comparison shows that the two requests differ in nothing
        // else.
        removal.method = "GET";
        EXPECT_EQ(removal, request);
    }
    // A number of just two dots would read as a step to the parent path, so here the dots are
    // encoded too. After other characters, as in the number above, they stay plain.
    EXPECT_EQ(statusRequest(*URL::parse("https://r.test/x"), { .number = "..", .token = "t", .sent = {} }).url.text(), "https://r.test/x/%2E%2E");
}

// The arguments are the pictures already held and those offered, and three is the most in total,
// as in an upload. With 2 held, 1 of 5 is taken; with 4 held the answer is 0, not a negative
// number.
TEST(ReportServerRequests, PicturesTaken)
{
    EXPECT_EQ(picturesTaken(2, 5), 1);
    EXPECT_EQ(picturesTaken(3, 5), 0);
    EXPECT_EQ(picturesTaken(4, 1), 0);
    EXPECT_EQ(picturesTaken(0, 0), 0);
    EXPECT_EQ(picturesTaken(0, 2), 2);
}

namespace {

// Gives each exchange test a new server and a session that trusts it. The session is declared
// after the server and is therefore destroyed before it.
class ReportServerExchange : public testing::Test {
protected:
    LoopbackHTTPSServer server { { "reports.test" } };
    std::unique_ptr<platform::HTTPSession> session;
    // Fixed, because it is handed to send and comes back in the receipt, which is compared as a
    // whole.
    platform::Date const now = *platform::internetDate("2025-03-04T05:06:07Z");

    void SetUp() override
    {
        // The session can only be built once the server exists, as it needs the server's
        // certificate and the addresses that lead the test host name to it.
        platform::HTTPSession::Configuration c;
        c.trustedCertificates = server.certificatePEM();
        c.fixedAddresses = server.fixedAddresses();
        session = std::make_unique<platform::HTTPSession>(c, platform::HTTPSession::Delegate {});
    }

    URL url(std::string const& path) const { return *URL::parse(server.url("reports.test", path)); }
};

LoopbackHTTPSServer::Route answer(int status, std::string body = {})
{
    return { .status = status, .body = std::move(body) };
}

// Stands for a broken connection, which the callers see as offline unless a retry succeeds.
LoopbackHTTPSServer::Route dropped()
{
    return { .drop = true };
}

}

TEST_F(ReportServerExchange, UploadAnswersAndRetries)
{
    auto const good = answer(201, R"({"number":"R-1","token":"tok","extra":1})");
    struct Case {
        char const* name;
        // Answers are used up in order, one for each request. A spare good answer at the end shows
        // that the client stopped: one more try would have returned a receipt instead of the
        // failure.
        std::vector<LoopbackHTTPSServer::Route> script;
        std::variant<Receipt, Failure> result;
        int requests;
    };
    Receipt const receipt { .number = "R-1", .token = "tok", .sent = now };
    int index = 0;
    // A 200, a 503, a 302 and a lost connection lead to one more try, and there are never more
    // than two. A 429, a 413 and a 201 with an unusable body end at once. In a token "=" is
    // accepted only at the end, so "a=b" fails while "Az09-._~+/==" passes. The redirect is not
    // followed: the second request comes to the same path.
    for (auto const& c : std::vector<Case> {
             { "201 with both fields", { good }, receipt, 1 },
             { "201 with an empty token", { answer(201, R"({"number":"R-1","token":""})"), good }, Failure::server, 1 },
             { "201 with a token carrying a header", { answer(201, R"({"number":"R-1","token":"tok\r\nX-Injected: yes"})"), good }, Failure::server, 1 },
             { "201 with padding inside the token", { answer(201, R"({"number":"R-1","token":"a=b"})"), good }, Failure::server, 1 },
             { "201 with every token character", { answer(201, R"({"number":"R-1","token":"Az09-._~+/=="})"), good },
                 Receipt { .number = "R-1", .token = "Az09-._~+/==", .sent = now }, 1 },
             { "201 without JSON", { answer(201, "ok"), good }, Failure::server, 1 },
             { "200 is retried", { answer(200, R"({"number":"R-1","token":"tok"})"), good }, receipt, 2 },
             { "503 then 201", { answer(503), good }, receipt, 2 },
             { "503 twice", { answer(503), answer(503), good }, Failure::server, 2 },
             { "302 is a server failure", { { .status = 302, .location = "https://reports.test:1/x" }, answer(302) }, Failure::server, 2 },
             { "429 at once", { answer(429), good }, Failure::busy, 1 },
             { "413 at once", { answer(413), good }, Failure::refused, 1 },
             { "no network then 201", { dropped(), good }, receipt, 2 },
         }) {
        SCOPED_TRACE(c.name);
        // A path of its own for each case keeps answers left over from one script out of the next
        // case.
        auto const path = "/upload-" + std::to_string(index++);
        server.script(path, c.script);
        auto const request = uploadRequest(url(path), sample(), { { "PNG", "image/png" } }, "b0und");
        // The server records across all cases, so the requests of this one are counted as a
        // difference.
        auto const before = server.recorded().size();
        EXPECT_EQ(send(request, *session, 0.01, now).get(), c.result);
        auto const recorded = server.recorded();
        ASSERT_EQ(recorded.size() - before, static_cast<std::size_t>(c.requests));
        // After a retry this is the second request, which must carry the complete body again.
        auto const& seen = recorded.back();
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.body, request.body);
        EXPECT_EQ(seen.header("X-Tavras-Client"), "1");
        // The token only arrives with the answer, so an upload has none to show.
        EXPECT_EQ(seen.header("Authorization"), std::nullopt);
        auto const parts = seen.parts();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].content, encode(sample()));
        EXPECT_EQ(parts[1].content, "PNG");
    }
}

TEST_F(ReportServerExchange, StatusAndDelete)
{
    Receipt const receipt { .number = "R 1", .token = "tok-123", .sent = now };
    // One script serves both methods, because status and delete use the same path. The first five
    // answers go to the status calls and the other eight to the deletions, so the order of calls
    // below must match. It also shows that neither call retries, since a second try would shift
    // all later results.
    server.script("/reports/R%201", {
                                         answer(200, R"({"number":"R 1","status":"open","statusLabel":"Open","createdAt":"x","updatedAt":"y","more":[]})"),
                                         answer(200, R"({"number":"R 1","status":"open","statusLabel":"Open","createdAt":"x"})"),
                                         answer(404),
                                         answer(429),
                                         answer(500),
                                         answer(204),
                                         answer(404),
                                         answer(200),
                                         answer(401),
                                         answer(429),
                                         answer(500),
                                         answer(201),
                                         dropped(),
                                     });
    auto const ask = statusRequest(url("/reports"), receipt);
    EXPECT_EQ(status(ask, *session).get(), (std::variant<Status, Failure> { Status { "R 1", "open", "Open", "x", "y" } }));
    // The first failure is the 200 without updatedAt: an answer with a field missing counts as a
    // server failure, while the unknown field "more" above is ignored.
    for (auto const failure : { Failure::server, Failure::refused, Failure::busy, Failure::server })
        EXPECT_EQ(status(ask, *session).get(), (std::variant<Status, Failure> { failure }));
    auto const removal = deleteRequest(url("/reports"), receipt);
    // A 204, a 404 and a 200 all count as deleted, so removing a report that is already gone
    // succeeds. The same 404 is a refusal when asking for a status. A 201 is not an accepted
    // answer here.
    for (auto const expected : std::vector<std::optional<Failure>> { std::nullopt, std::nullopt, std::nullopt, Failure::refused, Failure::busy, Failure::server, Failure::server, Failure::offline })
        EXPECT_EQ(deleteReport(removal, *session).get(), expected);
    for (auto const& seen : server.recorded()) {
        EXPECT_EQ(seen.header("Authorization"), "Bearer tok-123");
        EXPECT_EQ(seen.body, "");
    }
    EXPECT_EQ(server.recorded().back().method, "DELETE");
}

TEST_F(ReportServerExchange, AClosedPortIsOffline)
{
    // Finds a port on which nothing listens: binding to port 0 lets the system pick a free one,
    // getsockname reads it back, and closing the socket leaves it without a listener.
    int const probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    auto const port = std::to_string(ntohs(address.sin_port));
    platform::HTTPSession::Configuration c;
    c.trustedCertificates = server.certificatePEM();
    c.fixedAddresses = { "closed.test:" + port + ":127.0.0.1" };
    platform::HTTPSession closed(c, {});
    auto const request = uploadRequest(*URL::parse("https://closed.test:" + port + "/upload"), sample(), {}, "b");
    EXPECT_EQ(send(request, closed, 0.01, now).get(), (std::variant<Receipt, Failure> { Failure::offline }));
    EXPECT_EQ(deleteReport(deleteRequest(*URL::parse("https://closed.test:" + port + "/r"), { .number = "1", .token = "t", .sent = now }), closed).get(), Failure::offline);

    // A server whose certificate is not trusted is never talked to.
    server.route("/upload", answer(201, R"({"number":"R-1","token":"tok"})"));
    // Only the certificate is left out. The addresses still lead to the running server, so the
    // failure comes from trust and not from a missing route.
    platform::HTTPSession::Configuration untrusted;
    untrusted.fixedAddresses = server.fixedAddresses();
    platform::HTTPSession strict(untrusted, {});
    EXPECT_EQ(send(uploadRequest(url("/upload"), sample(), {}, "b"), strict, 0.01, now).get(), (std::variant<Receipt, Failure> { Failure::offline }));
    // The handshake fails before any HTTP is sent, so the server counts no request, not even from
    // a retry.
    EXPECT_EQ(server.requests("/upload"), 0);
}

TEST_F(ReportServerExchange, EndlessAnswersAreServerFailuresKeptWithinBounds)
{
    // Whatever the client took before it hung up; only loopback buffers lie
    // between that and the megabyte it keeps.
    auto const bound = platform::HTTPRequest::defaultBodyLimit + 32 * 1'048'576;
    Receipt const receipt { .number = "R-1", .token = "tok", .sent = now };
    // The status is one that each call accepts and blanks are legal in JSON, so it is the size of
    // the body that must end the exchange.
    auto const endless = [](int status) { return LoopbackHTTPSServer::Route { .status = status, .body = std::string(65536, ' '), .endless = true }; };

    server.route("/status/R-1", endless(200));
    EXPECT_EQ(status(statusRequest(url("/status"), receipt), *session).get(), (std::variant<Status, Failure> { Failure::server }));
    server.route("/delete/R-1", endless(200));
    EXPECT_EQ(deleteReport(deleteRequest(url("/delete"), receipt), *session).get(), Failure::server);
    server.route("/upload", endless(201));
    EXPECT_EQ(send(uploadRequest(url("/upload"), sample(), {}, "b"), *session, 0.01, now).get(), (std::variant<Receipt, Failure> { Failure::server }));
    // An endless 201 is tried again, unlike a complete 201 with an unusable body, which ends after
    // one request.
    EXPECT_EQ(server.requests("/upload"), 2);

    for (auto const* path : { "/status/R-1", "/delete/R-1", "/upload" }) {
        SCOPED_TRACE(path);
        // The count of bytes sent is only final once the server has noticed that the client hung
        // up.
        ASSERT_TRUE(server.waitForAbandoned(path, 10));
        // The upload path was asked twice, so its total may reach twice the bound.
        EXPECT_LT(server.sent(path), (std::string_view(path) == "/upload" ? 2 : 1) * bound);
    }
}

TEST_F(ReportServerExchange, ATokenWithALineBreakIsNeverSent)
{
    // A history file may hold any token.
    Receipt const receipt { .number = "R-1", .token = "tok\r\nX-Injected: yes", .sent = now };
    // The server would answer this request properly, so a success here would mean that the token
    // had gone out.
    server.route("/reports/R-1", answer(200, R"({"number":"R-1","status":"open","statusLabel":"Open","createdAt":"x","updatedAt":"y"})"));
    // The request is turned down before it reaches the server, and the caller sees that as offline
    // although the network works.
    EXPECT_EQ(status(statusRequest(url("/reports"), receipt), *session).get(), (std::variant<Status, Failure> { Failure::offline }));
    EXPECT_EQ(deleteReport(deleteRequest(url("/reports"), receipt), *session).get(), Failure::offline);
    EXPECT_EQ(server.requests("/reports/R-1"), 0);
}
