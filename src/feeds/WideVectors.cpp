#include "feeds/WideVectors.h"

bool WideVectors::available()
{
#if defined(__SSE2__) && defined(__GNUC__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}
