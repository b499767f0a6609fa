// Forced into the ThreadSanitizer build only. The sanitizer runtimes here (GCC 12, clang 14) do
// not intercept pthread_mutex_clocklock, with which libstdc++ implements
// std::timed_mutex::try_lock_for; they then see every release of such a lock as a release of a
// lock never taken. Without the macro libstdc++ uses pthread_mutex_timedlock, which they follow.
#include <bits/c++config.h>
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
