#include "qt/QtOptions.h"

const TViewOptions& QtOptions()
{
    // Qt takes them with one dash or two.
    static const TViewOptions options = [] {
        TViewOptions qt;
        for (const char* name : { "platform", "platformpluginpath", "platformtheme", "plugin",
                 "qmljsdebugger", "qwindowgeometry", "geometry", "qwindowicon", "qwindowtitle",
                 "title", "style", "stylesheet", "session", "display" })
            qt.Options.push_back({ name, true });
        for (const char* name : { "reverse", "widgetcount", "nograb", "dograb", "sync" })
            qt.Options.push_back({ name, false });
        qt.Kind = "Qt";
        qt.Help = "Qt's own options (-platform NAME, -style NAME, ...) go to Qt.";
        return qt;
    }();
    return options;
}
