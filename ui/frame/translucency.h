#pragma once

#include <QString>

// Whether top-level windows can be see-through. Translucent backgrounds and
// soft shadows around the windows need a compositing manager; without one
// (an X11 desktop without compositor, common with tiling window managers)
// everything meant to be clear shows black. The main window, the dialogs
// and the popups ask here and draw themselves opaque when the answer is no.
class Translucency
{
public:
    // The answer for the running platform, unless an override is set.
    static bool isAvailable();

    // What a platform offers: X11 ("xcb") only while a compositing manager
    // runs, every other platform (Wayland composites by design; Windows,
    // macOS and the offscreen platform) always.
    static bool availableOn(const QString &platformName, bool compositingManagerRunning);

    // Fixes the answer whatever the platform says, until clearOverride().
    static void setOverride(bool available);
    static void clearOverride();
};
