// A plug-in from another release of the saver: the same entry point, a table
// of a later API version. A host must refuse it before calling anything in it.

#include "TavrasSaver/SaverPlugin.hpp"

extern "C" __attribute__((visibility("default"))) TavrasSaverPlugin const* tavras_saver_plugin(void)
{
    static TavrasSaverPlugin const plugin = [] {
        TavrasSaverPlugin table {};
        table.apiVersion = TAVRAS_SAVER_API_VERSION + 1;
        table.principalClass = "TavrasSaverView";
        return table;
    }();
    return &plugin;
}
