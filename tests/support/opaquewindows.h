#pragma once

// While it lives, the program draws its windows as on a desktop without
// compositing manager (opaque, no shadow margins); then it asks the
// platform again.
class OpaqueWindows
{
public:
    OpaqueWindows();
    ~OpaqueWindows();
    OpaqueWindows(const OpaqueWindows &) = delete;
    OpaqueWindows &operator=(const OpaqueWindows &) = delete;
};
