/*
 * Reads and builds ZIP archives in memory with libzip. open() moves the bytes into a
 * heap-allocated State and opens a read-only archive over them, from which read() finds a file by
 * name and streams it out in pieces. make() goes the other way: it writes an archive into a
 * growing buffer source, then copies that buffer out once the archive is closed.
 */
#include "Platform/ZipArchive.hpp"

#include <zip.h>

#include <stdexcept>

namespace tavras::platform {

struct ZipArchive::State {
    // The archive reads straight from this string, which libzip does not copy, so it must stay
    // unchanged and in place while the archive is open. Living in the heap-allocated State keeps
    // its address fixed when a ZipArchive moves.
    std::string bytes;
    zip_t* archive = nullptr;

    ~State()
    {
        if (archive)
            zip_discard(archive);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

std::optional<ZipArchive> ZipArchive::open(std::string bytes)
{
    // libzip takes an empty source for a new, empty archive.
    if (bytes.empty())
        return std::nullopt;
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(state->bytes.data(), state->bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return std::nullopt;
    }
    state->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!state->archive) {
        // Only a successful open hands the source to the archive, so a failed one leaves it to be
        // freed here.
        zip_source_free(source);
        return std::nullopt;
    }
    return ZipArchive(std::move(state));
}

bool ZipArchive::read(std::string_view path, std::function<void(std::string_view piece)> const& take) const
{
    // zip_stat wants a terminated string, which a string_view does not promise.
    std::string const name(path);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_state->archive, name.c_str(), 0, &stat) != 0)
        return false;
    auto const damaged = [&](char const* fault) {
        return ZipArchiveError("The file \"" + name + "\" of the archive cannot be unpacked: " + fault + ".");
    };
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_state->archive, stat.index, 0), zip_fclose);
    if (!file)
        throw damaged(zip_strerror(m_state->archive));
    // Each piece is a view into this one buffer and is overwritten by the next read, so `take`
    // must copy what it wants to keep. No piece exceeds 65,536 bytes.
    char buffer[1 << 16];
    while (true) {
        auto const read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0)
            throw damaged(zip_file_strerror(file.get()));
        if (read == 0)
            return true;
        take(std::string_view(buffer, static_cast<std::size_t>(read)));
    }
}

std::string ZipArchive::make(std::vector<std::pair<std::string, std::string>> const& files)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        throw std::runtime_error("Cannot make a ZIP archive.");
    // Closing the archive drops its reference to the target; this extra one keeps the written
    // bytes alive to be read back below.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(target);
        throw std::runtime_error("Cannot make a ZIP archive.");
    }
    for (auto const& [path, bytes] : files) {
        // The source only points at the caller's bytes, which are deflated in zip_close, so
        // `files` must stay untouched until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // zip_file_add takes the source over only when it succeeds.
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(target);
            throw std::runtime_error("Cannot add \"" + path + "\" to a ZIP archive.");
        }
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("Cannot make a ZIP archive.");
    }
    std::string result;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        result.resize(static_cast<std::size_t>(stat.size));
        auto const read = zip_source_read(target, result.data(), stat.size);
        zip_source_close(target);
        result.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    }
    zip_source_free(target);
    return result;
}

}
