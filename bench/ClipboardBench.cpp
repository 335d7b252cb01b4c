/*
 * Measures the clipboard's two heavier jobs, sealing 64 KB and searching a thousand entries, each
 * beside a plainer library doing the core of the same work. Sealing is timed in turns with
 * OpenSSL's cipher and reported as counters, while the search is measured against a time for ICU
 * folding taken beforehand. The inputs are built once from fixed seeds and shared through function
 * statics.
 */
#include "Yardstick.hpp"
#include "TavraKit/Clipboard/ClipboardHistory.hpp"
#include "TavraKit/SeededRandom.hpp"

#include "Platform/Seal.hpp"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <unicode/unistr.h>

#include <array>
#include <chrono>

using namespace tavras;

namespace {

std::string const& plaintext64K()
{
    static std::string const text = [] {
        // The fixed seed gives the same bytes in each run, so timings of different runs compare.
        SeededRandom random(3);
        std::string bytes(64 * 1024, '\0');
        for (auto& b : bytes)
            b = static_cast<char>(random.next(256));
        return bytes;
    }();
    return text;
}

// The yardstick: OpenSSL's AES-256-GCM encryption of the same 64 KB with a
// fixed nonce into a buffer made once: no random draw, no combined blob.
class RawEncryption {
public:
    // The 16 bytes beyond the plaintext's size leave room for the GCM tag.
    RawEncryption()
        : m_context(EVP_CIPHER_CTX_new())
        , m_out(plaintext64K().size() + 16, '\0')
    {
    }
    ~RawEncryption() { EVP_CIPHER_CTX_free(m_context); }
    // The class owns a raw context that its destructor frees; a copy would free it twice.
    RawEncryption(RawEncryption const&) = delete;
    RawEncryption& operator=(RawEncryption const&) = delete;

    // Leaves the ciphertext in m_out with the tag right behind it. Starting again with key and
    // nonce resets the context, so one object serves for many runs. The tag can be fetched only
    // after the final call.
    void run()
    {
        // AES-256 takes a 32-byte key, and 12 bytes is GCM's default nonce length, so the length
        // needs no setting.
        static std::string const key(32, 'k');
        static std::string const nonce(12, 'n');
        auto const& plain = plaintext64K();
        auto* out = reinterpret_cast<unsigned char*>(m_out.data());
        int length = 0;
        EVP_EncryptInit_ex(m_context, EVP_aes_256_gcm(), nullptr, reinterpret_cast<unsigned char const*>(key.data()),
            reinterpret_cast<unsigned char const*>(nonce.data()));
        EVP_EncryptUpdate(m_context, out, &length, reinterpret_cast<unsigned char const*>(plain.data()), static_cast<int>(plain.size()));
        // GCM does not pad, so this call adds no bytes and sets length to 0. The tag's place is
        // therefore counted from plain.size().
        EVP_EncryptFinal_ex(m_context, out + length, &length);
        EVP_CIPHER_CTX_ctrl(m_context, EVP_CTRL_GCM_GET_TAG, 16, out + plain.size());
        benchmark::DoNotOptimize(m_out.data());
    }

private:
    EVP_CIPHER_CTX* m_context;
    std::string m_out;
};

// Sealing and the raw cipher take turns in every iteration, so that both
// see the same load on a shared machine.
void seal64K(benchmark::State& state)
{
    auto const key = *platform::Seal::randomBytes(32);
    auto const& plain = plaintext64K();
    RawEncryption raw;
    // An untimed run first, so that the static key and nonce and the cipher's setup are not
    // charged to the first iteration.
    raw.run();
    double sealing = 0, cipher = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto const a = std::chrono::steady_clock::now();
        auto blob = platform::Seal::seal(key, plain);
        auto const b = std::chrono::steady_clock::now();
        raw.run();
        auto const c = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(blob);
        // The middle reading b ends one measurement and starts the other, so nothing falls between
        // them.
        sealing += std::chrono::duration<double>(b - a).count();
        cipher += std::chrono::duration<double>(c - b).count();
        ++n;
    }
    state.SetBytesProcessed(n * static_cast<std::int64_t>(plain.size()));
    state.counters["seal_us"] = sealing / static_cast<double>(n) * 1e6;
    state.counters["raw_us"] = cipher / static_cast<double>(n) * 1e6;
    // Sealing's throughput as a share of the raw cipher's.
    state.counters["ofRaw"] = cipher / sealing;
}

// 1,000 entries of 4,000 characters: prose with a few accented and wide words.
ClipboardHistory const& thousandEntries()
{
    static ClipboardHistory const history = [] {
        std::array<char const*, 16> const words { "the", "invoice", "meeting", "notes", "crème", "brûlée", "ｒｅｐｏｒｔ", "quarterly", "budget", "draft",
            "screenshot", "link", "Zürich", "address", "summary", "review" };
        SeededRandom random(11);
        ClipboardHistory h;
        for (int i = 0; i < 1000; ++i) {
            std::string text;
            // The size is in bytes, so an accented or wide character counts more than once, and a
            // text ends with the first word that reaches 4,000.
            while (text.size() < 4000)
                text += std::string(words[random.next(words.size())]) + (random.next(9) == 0 ? ".\n" : " ");
            // The negated index makes later entries count as older: entry 0 has 0 and entry 999
            // has -999. The flag is true for every fiftieth entry, 20 in all.
            h.entries.push_back({ std::to_string(i), ClipboardKind::text, text, "fp" + std::to_string(i), { static_cast<double>(-i) }, i % 50 == 0,
                std::nullopt, static_cast<std::int64_t>(text.size()), std::nullopt, std::nullopt });
        }
        return h;
    }();
    return history;
}

// The yardstick: ICU case folding alone of the same texts.
double foldSeconds()
{
    // Measured on the first call and kept, so later calls cost nothing.
    static double const seconds = bench::secondsPerRound(5, [] {
        std::string out;
        for (auto const& e : thousandEntries().entries) {
            auto text = icu::UnicodeString::fromUTF8(e.text);
            text.foldCase();
            out.clear();
            text.toUTF8String(out);
            benchmark::DoNotOptimize(out);
        }
    });
    return seconds;
}

void searchThousand(benchmark::State& state)
{
    auto const& history = thousandEntries();
    std::size_t found = 0;
    // The yardstick is an argument, so it is taken before the search is measured, by which time
    // the history is built too.
    bench::measureAgainst(state, foldSeconds(), "Fold", [&] {
        auto const result = history.search("quarterly budg");
        found = result.size();
    });
    state.counters["found"] = static_cast<double>(found);
}

}

BENCHMARK(seal64K)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchThousand)->Unit(benchmark::kMillisecond);
