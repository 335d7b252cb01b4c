#pragma once

#include "Platform/Image.hpp"

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tavras {

// The painted scene pictures of one folder, decoded once when first asked
// for. Any thread may ask. A miss is never remembered; the cache drops its
// oldest pictures beyond its byte cap.
class ScenePictures {
public:
    static constexpr std::size_t defaultByteCap = std::size_t { 128 } << 20;

    explicit ScenePictures(std::optional<std::filesystem::path> folder, std::size_t byteCap = defaultByteCap)
        : m_folder(std::move(folder))
        , m_byteCap(byteCap)
    {
    }

    // "PixelScenes" in the resources of the bundle holding the renderer,
    // or none when that bundle has no resource folder.
    static std::optional<std::filesystem::path> bundledFolder();
    // The same for a binary at `binary`: its bundle's "Contents/Resources"
    // is the folder "Resources" beside the binary's own folder.
    static std::optional<std::filesystem::path> bundledFolder(std::filesystem::path const& binary);

    std::optional<std::filesystem::path> const& folder() const { return m_folder; }
    platform::ImageHandle image(std::string const& name);

private:
    void remember(std::string const& name, platform::ImageHandle const& image);

    std::optional<std::filesystem::path> m_folder;
    std::size_t m_byteCap;
    std::mutex m_lock;
    std::map<std::string, platform::ImageHandle> m_cache;
    std::list<std::string> m_order;
    std::size_t m_bytes = 0;
};

}
