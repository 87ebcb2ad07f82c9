// Preloaded into labwork by the start-up test (LD_PRELOAD) to force the start-up race: the process's
// first thread gets a head start, the thread that made it sleeping LABWORK_FIRST_THREAD_DELAY_MS
// (3 by default) right after making it. labwork's first thread decodes the pictures while the main
// thread makes Qt's application object; with the head start the decoding thread is well under way,
// but not yet done, when that object is made, which is when a QObject made on the decoding thread
// takes Qt's main thread from the real one (a window that opens dead, in every start).

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

std::atomic<bool> firstDone{false};

std::chrono::milliseconds delay()
{
    const char *text = std::getenv("LABWORK_FIRST_THREAD_DELAY_MS");
    return std::chrono::milliseconds(text ? std::atol(text) : 3);
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*run)(void *),
                              void *argument)
{
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    const int result = real(thread, attributes, run, argument);
    if (result == 0 && !firstDone.exchange(true))
        std::this_thread::sleep_for(delay());
    return result;
}
