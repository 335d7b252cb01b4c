#include "TavrasSaver/SaverPlugin.hpp"

extern "C" __attribute__((visibility("default"))) TavrasSaverPlugin const* tavras_saver_plugin(void)
{
    static TavrasSaverPlugin const plugin { TAVRAS_SAVER_API_VERSION, "TavrasSaverView" };
    return &plugin;
}
