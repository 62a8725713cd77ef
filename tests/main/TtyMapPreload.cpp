// Loaded into the torvel executable with LD_PRELOAD by the walk test: opening the path in
// TORVEL_TEST_TTY_FROM (a USB serial adapter, "/dev/ttyUSB<n>") opens TORVEL_TEST_TTY_TO
// instead, the simulated logger's pseudo-terminal. Every other open goes through untouched.
// No header of the C library's open() is included: with fortified headers it is an inline
// function that these definitions would clash with.

#include <dlfcn.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The flags whose calls carry a mode argument (O_CREAT, __O_TMPFILE on Linux).
constexpr int kCreat = 0100;
constexpr int kTmpFile = 020000000;

const char* Mapped(const char* path)
{
    const char* from = std::getenv("TORVEL_TEST_TTY_FROM");
    const char* to = std::getenv("TORVEL_TEST_TTY_TO");
    if (path && from && to && std::strcmp(path, from) == 0)
        return to;
    return path;
}

template <class F> F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using TOpen = int (*)(const char*, int, ...);
using TOpenAt = int (*)(int, const char*, int, ...);
using TOpen2 = int (*)(const char*, int);

} // namespace

#define TTYMAP_MODE(flags)                                                                                  \
    mode_t mode = 0;                                                                                       \
    if ((flags) & (kCreat | kTmpFile)) {                                                                   \
        va_list ap;                                                                                        \
        va_start(ap, flags);                                                                               \
        mode = static_cast<mode_t>(va_arg(ap, int));                                                       \
        va_end(ap);                                                                                        \
    }

extern "C" {

int open(const char* path, int flags, ...)
{
    TTYMAP_MODE(flags)
    static const TOpen real = Next<TOpen>("open");
    return real(Mapped(path), flags, mode);
}

int open64(const char* path, int flags, ...)
{
    TTYMAP_MODE(flags)
    static const TOpen real = Next<TOpen>("open64");
    return real(Mapped(path), flags, mode);
}

int openat(int dirFd, const char* path, int flags, ...)
{
    TTYMAP_MODE(flags)
    static const TOpenAt real = Next<TOpenAt>("openat");
    return real(dirFd, Mapped(path), flags, mode);
}

int openat64(int dirFd, const char* path, int flags, ...)
{
    TTYMAP_MODE(flags)
    static const TOpenAt real = Next<TOpenAt>("openat64");
    return real(dirFd, Mapped(path), flags, mode);
}

int __open_2(const char* path, int flags)
{
    static const TOpen2 real = Next<TOpen2>("__open_2");
    return real(Mapped(path), flags);
}

int __open64_2(const char* path, int flags)
{
    static const TOpen2 real = Next<TOpen2>("__open64_2");
    return real(Mapped(path), flags);
}

} // extern "C"
