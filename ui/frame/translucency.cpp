/*
 * Answers whether top-level windows can be see-through. A process-wide override, once set, decides
 * alone; without one, X11 asks the X server whether a compositing manager runs, and any other
 * platform counts as able.
 */
#include "ui/frame/translucency.h"

#include <QGuiApplication>

#ifdef TAVOKIT_HAVE_X11EXTRAS
#include <QX11Info>
#endif

namespace {
enum class Override { None, Available, Unavailable };
Override g_override = Override::None;

// Always false when built without the X11 extras, so an X11 session then counts as having no
// compositor.
bool compositingManagerRunning()
{
#ifdef TAVOKIT_HAVE_X11EXTRAS
    return QX11Info::isPlatformX11() && QX11Info::isCompositingManagerRunning();
#else
    return false;
#endif
}
} // namespace

bool Translucency::isAvailable()
{
    switch (g_override) {
    case Override::Available:
        return true;
    case Override::Unavailable:
        return false;
    case Override::None:
        break;
    }
    const QString platform = QGuiApplication::platformName();
    // Only X11 needs the question put to the X server.
    const bool onX11 = platform == QLatin1String("xcb");
    // Off X11 the X server is never asked and false is passed, which availableOn ignores for every
    // platform but "xcb".
    return availableOn(platform, onX11 && compositingManagerRunning());
}

bool Translucency::availableOn(const QString &platformName, bool compositingManagerRunning)
{
    if (platformName == QLatin1String("xcb"))
        return compositingManagerRunning;
    return true;
}

void Translucency::setOverride(bool available)
{
    g_override = available ? Override::Available : Override::Unavailable;
}

void Translucency::clearOverride()
{
    g_override = Override::None;
}
