#pragma once

#include "TavraKit/AppIconBlock.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The file-system facts of an app bundle that decide whether its icon may change.
struct AppBundleFacts {
    std::string path;
    bool isPlainFolder = false;
    std::uint32_t owner = 0;
    std::uint16_t mode = 0;
    // chflags bits (Platform/FileFacts.hpp).
    std::uint32_t flags = 0;
    bool onReadOnlyVolume = false;
    bool hasAppStoreReceipt = false;

    // A link or a file where the bundle should be gives facts that block it;
    // anything else unreadable gives nothing.
    static std::optional<AppBundleFacts> read(std::string const& path);
    static std::optional<AppBundleFacts> read(int descriptor);

    // Why `user` may not change the app; nothing when they may.
    std::optional<AppIconBlock> block(std::uint32_t user) const;
    static std::optional<AppIconBlock> block(std::string const& app, std::uint32_t user);

    bool operator==(AppBundleFacts const&) const = default;
};

}
