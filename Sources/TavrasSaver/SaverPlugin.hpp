#pragma once

// The plug-in boundary of libTavrasSaver: one C entry point that returns a
// plain table. A host refuses a missing symbol or another API version.

#include <cstdint>

extern "C" {

#define TAVRAS_SAVER_API_VERSION 1
#define TAVRAS_SAVER_ENTRY_POINT "tavras_saver_plugin"

struct TavrasSaverPlugin {
    std::uint32_t apiVersion;
    char const* principalClass;
};

TavrasSaverPlugin const* tavras_saver_plugin(void);
}
