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

template<class Work>
double secondsPerRound(int rounds, Work work)
{
    work();
    auto const start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

std::string const& plaintext64K()
{
    static std::string const text = [] {
        SeededRandom random(3);
        std::string bytes(64 * 1024, '\0');
        for (auto& b : bytes)
            b = static_cast<char>(random.next(256));
        return bytes;
    }();
    return text;
}

// The yardstick: OpenSSL's AES-256-GCM encryption of the same 64 KB with a
// fixed nonce, into a buffer made once; no random draw, no combined blob.
double rawEncryptionSeconds()
{
    static double const seconds = [] {
        std::string const key(32, 'k');
        std::string const nonce(12, 'n');
        auto const& plain = plaintext64K();
        std::string out(plain.size() + 16, '\0');
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        auto const* k = reinterpret_cast<unsigned char const*>(key.data());
        auto const* n = reinterpret_cast<unsigned char const*>(nonce.data());
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        double const s = secondsPerRound(2000, [&] {
            int length = 0;
            EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, k, n);
            EVP_EncryptUpdate(context, o, &length, reinterpret_cast<unsigned char const*>(plain.data()), static_cast<int>(plain.size()));
            EVP_EncryptFinal_ex(context, o + length, &length);
            EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, o + plain.size());
            benchmark::DoNotOptimize(out.data());
        });
        EVP_CIPHER_CTX_free(context);
        return s;
    }();
    return seconds;
}

void seal64K(benchmark::State& state)
{
    auto const key = *platform::Seal::randomBytes(32);
    auto const& plain = plaintext64K();
    double const raw = rawEncryptionSeconds();
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        auto blob = platform::Seal::seal(key, plain);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(blob);
        ++n;
    }
    state.SetBytesProcessed(n * static_cast<std::int64_t>(plain.size()));
    state.counters["raw_us"] = raw * 1e6;
    // Sealing's throughput as a share of the raw cipher's.
    state.counters["ofRaw"] = raw / (total / static_cast<double>(n));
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
            while (text.size() < 4000)
                text += std::string(words[random.next(words.size())]) + (random.next(9) == 0 ? ".\n" : " ");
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
    static double const seconds = secondsPerRound(5, [] {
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
    double const fold = foldSeconds();
    double total = 0;
    std::int64_t n = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        auto const result = history.search("quarterly budg");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        found = result.size();
        ++n;
    }
    state.counters["fold_ms"] = fold * 1e3;
    state.counters["xFold"] = total / static_cast<double>(n) / fold;
    state.counters["found"] = static_cast<double>(found);
}

}

BENCHMARK(seal64K)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchThousand)->Unit(benchmark::kMillisecond);
