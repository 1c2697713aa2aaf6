/*
 * Forces Translucency off while alive, then clears the override.
 */
#include "tests/support/opaquewindows.h"

#include "ui/frame/translucency.h"

OpaqueWindows::OpaqueWindows()
{
    Translucency::setOverride(false);
}

OpaqueWindows::~OpaqueWindows()
{
    Translucency::clearOverride();
}
