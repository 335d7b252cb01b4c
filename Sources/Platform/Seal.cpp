/*
 * Encrypts and authenticates byte strings with AES-256-GCM through OpenSSL's EVP interface. seal
 * joins nonce, ciphertext and tag into one string, and open cuts such a string apart by the same
 * fixed sizes. A failed step gives an empty optional, not an exception or a partial result. Each
 * call makes its own cipher context, so the functions keep no state between them.
 */
#include "Platform/Seal.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace tavras::platform::Seal {

namespace {

// Lets a unique_ptr free the OpenSSL context on each early return.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

unsigned char const* bytes(std::string_view text)
{
    return reinterpret_cast<unsigned char const*>(text.data());
}

unsigned char* bytes(std::string& text, std::size_t offset)
{
    return reinterpret_cast<unsigned char*>(text.data() + offset);
}

}

std::optional<std::string> randomBytes(std::size_t count)
{
    std::string result(count, '\0');
    if (count > 0 && RAND_bytes(bytes(result, 0), static_cast<int>(count)) != 1)
        return std::nullopt;
    return result;
}

std::optional<std::string> seal(std::string_view key, std::string_view plaintext)
{
    if (key.size() != keySize)
        return std::nullopt;
    auto nonce = randomBytes(nonceSize);
    if (!nonce)
        return std::nullopt;
    // The full size is fixed here and later steps write in place: a 5-byte text takes 12 + 5 + 16
    // = 33 bytes.
    std::string blob(nonceSize + plaintext.size() + tagSize, '\0');
    blob.replace(0, nonceSize, *nonce);
    Context context(EVP_CIPHER_CTX_new());
    int length = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce read.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonceSize), nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(*nonce)) != 1)
        return std::nullopt;
    if (!plaintext.empty() && EVP_EncryptUpdate(context.get(), bytes(blob, nonceSize), &length, bytes(plaintext), static_cast<int>(plaintext.size())) != 1)
        return std::nullopt;
    int finalLength = 0;
    // The tag exists only once the final step has run. GCM adds no padding, so it lies right after
    // the ciphertext.
    if (EVP_EncryptFinal_ex(context.get(), bytes(blob, nonceSize + static_cast<std::size_t>(length)), &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tagSize), bytes(blob, nonceSize + plaintext.size())) != 1)
        return std::nullopt;
    return blob;
}

std::optional<std::string> open(std::string_view key, std::string_view blob)
{
    // The smallest blob, 28 bytes, is a sealed empty text. Without this test the size subtraction
    // below would wrap.
    if (key.size() != keySize || blob.size() < nonceSize + tagSize)
        return std::nullopt;
    auto const nonce = blob.substr(0, nonceSize);
    auto const ciphertext = blob.substr(nonceSize, blob.size() - nonceSize - tagSize);
    std::string tag(blob.substr(blob.size() - tagSize));
    std::string plaintext(ciphertext.size(), '\0');
    Context context(EVP_CIPHER_CTX_new());
    int length = 0;
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonceSize), nullptr) != 1
        || EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return std::nullopt;
    if (!ciphertext.empty() && EVP_DecryptUpdate(context.get(), bytes(plaintext, 0), &length, bytes(ciphertext), static_cast<int>(ciphertext.size())) != 1)
        return std::nullopt;
    // The expected tag has to be set before the final step, which compares it.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tagSize), bytes(tag, 0)) != 1)
        return std::nullopt;
    int finalLength = 0;
    // The decrypted bytes are unproven until this succeeds, so they are returned only after it.
    if (EVP_DecryptFinal_ex(context.get(), bytes(plaintext, static_cast<std::size_t>(length)), &finalLength) != 1)
        return std::nullopt;
    return plaintext;
}

}
