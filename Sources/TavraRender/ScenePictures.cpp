/*
 * Finds the folder of scene pictures from the location of the running binary, and decodes pictures
 * from it by name into a cache with a byte cap. image looks in the cache, decodes on a miss and
 * passes the result to remember, which also evicts.
 */
#include "TavraRender/ScenePictures.hpp"

#include "Platform/ImageSource.hpp"

#include <dlfcn.h>

namespace tavras {

namespace {

// Any function of this binary tells dladdr which file holds the renderer.
void anchor() { }

}

std::optional<std::filesystem::path> ScenePictures::bundledFolder()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void const*>(&anchor), &info) == 0 || !info.dli_fname)
        return std::nullopt;
    std::error_code error;
    // Resolves symbolic links, so the steps up to the parent folders start from the real file.
    auto binary = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        return std::nullopt;
    return bundledFolder(binary);
}

std::optional<std::filesystem::path> ScenePictures::bundledFolder(std::filesystem::path const& binary)
{
    auto resources = binary.parent_path().parent_path() / "Resources";
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error))
        return std::nullopt;
    return resources / "PixelScenes";
}

platform::ImageHandle ScenePictures::image(std::string const& name)
{
    {
        // The lock is let go before decoding, so a slow picture doesn't hold up other threads. Two
        // threads may then decode the same name, and remember keeps the first.
        std::lock_guard guard(m_lock);
        if (auto found = m_cache.find(name); found != m_cache.end())
            return found->second;
    }
    if (!m_folder)
        return nullptr;
    auto source = platform::ImageSource::fromFile(*m_folder / name);
    auto* opened = std::get_if<platform::ImageSource>(&source);
    if (!opened)
        return nullptr;
    auto decoded = opened->image(0);
    auto* image = std::get_if<platform::ImageHandle>(&decoded);
    if (!image || !*image)
        return nullptr;
    remember(name, *image);
    return *image;
}

void ScenePictures::remember(std::string const& name, platform::ImageHandle const& image)
{
    std::lock_guard guard(m_lock);
    if (m_cache.contains(name))
        return;
    m_cache.emplace(name, image);
    m_order.push_back(name);
    m_bytes += image->bytes.size();
    // Eviction goes by insertion order; a hit doesn't renew a picture. The newest stays even if it
    // exceeds the cap alone. With a cap of 128 MiB, a third picture of 50 MiB pushes out the first
    // and leaves 100.
    while (m_bytes > m_byteCap && m_order.size() > 1) {
        auto oldest = m_cache.find(m_order.front());
        m_bytes -= oldest->second->bytes.size();
        m_cache.erase(oldest);
        m_order.pop_front();
    }
}

}
