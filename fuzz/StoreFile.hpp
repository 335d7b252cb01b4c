/*
 * Hands out file paths in one temporary folder per process, and reads and writes whole files in
 * binary mode, so the bytes pass unchanged. The first call of storeFile makes the folder and later
 * calls share it, so the same name gives the same path again and a new write replaces the old
 * contents.
 */
#pragma once

// A store's file in a private temporary folder, for targets that read
// through the store itself.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace tavras::fuzz {

// Removed when the program ends.
struct StoreFolder {
    std::filesystem::path path;

    StoreFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavras-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    StoreFolder(StoreFolder const&) = delete;
    StoreFolder& operator=(StoreFolder const&) = delete;
    ~StoreFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

inline std::filesystem::path storeFile(char const* name)
{
    static StoreFolder const folder;
    return folder.path / name;
}

inline void writePlainly(std::filesystem::path const& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string contents(std::filesystem::path const& file)
{
    std::ifstream stream(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

}
