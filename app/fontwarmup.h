#pragma once

#include <thread>

// Reads the font configuration on a thread of its own while the application
// connects to the display and builds the window. The window's first text
// needs it (some forty configuration files and the font caches, about 5 ms),
// and only the first reader pays: the window's thread finds it done. The
// thread runs at the lowest priority, so that it takes only time the
// display server and the window's thread leave free.
//
// Where the program does not read fonts through fontconfig, nothing is done.
class FontWarmUp
{
public:
    FontWarmUp();
    // Waits for the thread.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits for the thread; must come before the application object goes,
    // which takes the configuration down with its font database.
    void wait();

private:
    std::thread m_thread;
};
