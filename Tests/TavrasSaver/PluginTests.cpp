/*
 * Loads the saver library at run time as a plug-in host would, looks its entry point up by name,
 * and checks the API version and class name the returned plug-in record reports.
 */
#include "TavrasSaver/SaverPlugin.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

TEST(SaverPlugin, HostFindsTheEntryPointAndPrincipalClass)
{
    void* handle = ::dlopen(TAVRAS_SAVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    auto entry = reinterpret_cast<TavrasSaverPlugin const* (*)()>(::dlsym(handle, TAVRAS_SAVER_ENTRY_POINT));
    ASSERT_NE(entry, nullptr);
    auto const* plugin = entry();
    EXPECT_EQ(plugin->apiVersion, TAVRAS_SAVER_API_VERSION);
    EXPECT_EQ(std::string(plugin->principalClass), "TavrasSaverView");
    ::dlclose(handle);
}
