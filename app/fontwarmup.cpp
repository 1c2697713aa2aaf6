#include "app/fontwarmup.h"

#ifdef TAVOKIT_FONTCONFIG_WARMUP
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

FontWarmUp::FontWarmUp()
{
#ifdef TAVOKIT_FONTCONFIG_WARMUP
    m_thread = std::thread([] {
        // Nice 19 rather than an idle policy: on a busy machine the thread
        // still ends, and the program's end waits for it.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        FcInit();
    });
#endif
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
