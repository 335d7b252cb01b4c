// A plug-in from the release before: the same entry point, a table of the
// version whose render call drew every frame whole and told no damage. A
// host must refuse it before calling anything in it.

#include "TavrasSaver/SaverPlugin.hpp"

extern "C" __attribute__((visibility("default"))) TavrasSaverPlugin const* tavras_saver_plugin(void)
{
    static TavrasSaverPlugin const plugin = [] {
        TavrasSaverPlugin table {};
        table.apiVersion = TAVRAS_SAVER_API_VERSION - 1;
        table.principalClass = "TavrasSaverView";
        return table;
    }();
    return &plugin;
}
