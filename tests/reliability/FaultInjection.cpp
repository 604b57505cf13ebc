// Fault injection under the file layer, loaded with LD_PRELOAD: makes the Nth open, write,
// fsync, rename or close of files in one folder fail with a given error number, as a full or
// failing disk would. Only operations on that folder and the files in it are counted, so the
// program's other files (libraries, settings, the JSON it reads elsewhere) are never touched.
//
// Set up by the environment when the program starts, or later through ovix_fault_arm():
//   OVIX_FAULT_DIR    the folder
//   OVIX_FAULT_OP     open, write, fsync, rename or close (fsync also counts fdatasync)
//   OVIX_FAULT_N      which operation of that kind fails, from 1
//   OVIX_FAULT_ERRNO  ENOSPC or EIO
//   OVIX_FAULT_MODE   once: only the Nth fails; sticky: the Nth and every later one fails;
//                     short: the Nth write writes half its bytes, the next write fails
//   OVIX_FAULT_LOG    a file that gets "fault OP N ERRNO" for each fault injected and, at a
//                     normal exit, "count open=.. write=.. fsync=.. rename=.. close=..".
// A failing open, fsync or rename does nothing; a failing close releases the descriptor (as
// Linux does) and then reports the error; a failing write writes nothing.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum Op
{
    OpOpen,
    OpWrite,
    OpFsync,
    OpRename,
    OpClose,
    OpCount
};
const char* const OpNames[OpCount] = {"open", "write", "fsync", "rename", "close"};

enum class Mode
{
    Once,
    Sticky,
    Short
};

// What a descriptor stands for.
enum Kind : unsigned char
{
    Untracked = 0,
    InFolder = 1, // a file in the folder
    Folder = 2,   // the folder itself
};

constexpr int MaxFd = 1 << 16;

struct State
{
    std::recursive_mutex lock;
    std::string dir; // empty: nothing is counted
    int op = -1;
    long n = 0;
    int error = 0;
    Mode mode = Mode::Once;
    std::string log;
    long counts[OpCount] = {};
    bool fired = false;
    bool failNextWrite = false;
    unsigned char fds[MaxFd] = {};
};

State& S()
{
    static State* state = new State; // never destroyed: used until the very end of the process
    return *state;
}

template <typename F> F Real(F& slot, const char* name)
{
    if (!slot)
        slot = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    return slot;
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using FdFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameAtFn = int (*)(int, const char*, int, const char*);
using RenameAt2Fn = int (*)(int, const char*, int, const char*, unsigned);

OpenFn realOpen, realOpen64;
OpenAtFn realOpenAt, realOpenAt64;
WriteFn realWrite;
FdFn realFsync, realFdatasync, realClose;
RenameFn realRename;
RenameAtFn realRenameAt;
RenameAt2Fn realRenameAt2;

void Append(const std::string& text)
{
    State& s = S();
    if (s.log.empty())
        return;
    const int fd =
        Real(realOpen, "open")(s.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    Real(realWrite, "write")(fd, text.data(), text.size());
    Real(realClose, "close")(fd);
}

int ErrnoByName(const char* name)
{
    if (name && std::strcmp(name, "EIO") == 0)
        return EIO;
    return ENOSPC;
}

const char* ErrnoName(int error)
{
    return error == EIO ? "EIO" : error == ENOSPC ? "ENOSPC" : "E?";
}

// The path without symbolic links and "..": of the file itself when it exists, else of its
// folder.
std::string Canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return path;
    if (!realpath(path.substr(0, slash).c_str(), resolved))
        return path;
    return std::string(resolved) + path.substr(slash);
}

void Arm(const char* dir, const char* op, long n, int error, const char* mode)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    s.dir = dir ? Canonical(dir) : "";
    s.op = -1;
    for (int i = 0; i < OpCount; ++i) {
        if (op && std::strcmp(op, OpNames[i]) == 0)
            s.op = i;
    }
    s.n = n;
    s.error = error;
    s.mode = mode && std::strcmp(mode, "sticky") == 0  ? Mode::Sticky
             : mode && std::strcmp(mode, "short") == 0 ? Mode::Short
                                                       : Mode::Once;
    for (long& c : s.counts)
        c = 0;
    s.fired = false;
    s.failNextWrite = false;
}

__attribute__((constructor)) void FromEnvironment()
{
    const char* n = std::getenv("OVIX_FAULT_N");
    Arm(std::getenv("OVIX_FAULT_DIR"), std::getenv("OVIX_FAULT_OP"), n ? std::atol(n) : 0,
        ErrnoByName(std::getenv("OVIX_FAULT_ERRNO")), std::getenv("OVIX_FAULT_MODE"));
    if (const char* log = std::getenv("OVIX_FAULT_LOG"))
        S().log = log;
}

__attribute__((destructor)) void ReportCounts()
{
    State& s = S();
    if (s.dir.empty())
        return;
    std::string line = "count";
    for (int i = 0; i < OpCount; ++i)
        line += std::string(" ") + OpNames[i] + "=" + std::to_string(s.counts[i]);
    Append(line + "\n");
}

bool PathInFolder(const std::string& path)
{
    const std::string& dir = S().dir;
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0 &&
           (path.size() == dir.size() || path[dir.size()] == '/');
}

// The kind of the file that path names, relative to the descriptor at (AT_FDCWD: the current
// folder).
Kind KindOf(int at, const char* path)
{
    State& s = S();
    if (s.dir.empty() || !path)
        return Untracked;
    std::string full;
    if (path[0] == '/') {
        full = path;
    } else if (at == AT_FDCWD) {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd))
            return Untracked;
        full = std::string(cwd) + "/" + path;
    } else if (at >= 0 && at < MaxFd && s.fds[at] == Folder) {
        return (std::strcmp(path, ".") == 0 || path[0] == '\0') ? Folder : InFolder;
    } else {
        return Untracked;
    }
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    full = Canonical(full);
    if (full == s.dir)
        return Folder;
    return PathInFolder(full) ? InFolder : Untracked;
}

bool Tracked(int fd)
{
    return fd >= 0 && fd < MaxFd && S().fds[fd] != Untracked;
}

// Counts one operation of a tracked file; the error number to fail it with, or 0.
int Count(Op op)
{
    State& s = S();
    const long count = ++s.counts[op];
    if (op != s.op || s.n <= 0)
        return 0;
    const bool fail = count == s.n || (s.mode == Mode::Sticky && s.fired);
    if (!fail)
        return 0;
    s.fired = true;
    Append(std::string("fault ") + OpNames[op] + " " + std::to_string(count) + " " +
           ErrnoName(s.error) + (s.mode == Mode::Short && op == OpWrite ? " short" : "") + "\n");
    return s.error;
}

int Open(Kind kind, int fd)
{
    if (fd >= 0 && fd < MaxFd)
        S().fds[fd] = kind;
    return fd;
}

int OpenAtCommon(OpenAtFn real, int at, const char* path, int flags, mode_t mode)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    const Kind kind = KindOf(at, path);
    if (kind != Untracked) {
        if (const int error = Count(OpOpen)) {
            errno = error;
            return -1;
        }
    }
    return Open(kind, real(at, path, flags, mode));
}

int OpenCommon(OpenFn real, const char* path, int flags, mode_t mode)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    const Kind kind = KindOf(AT_FDCWD, path);
    if (kind != Untracked) {
        if (const int error = Count(OpOpen)) {
            errno = error;
            return -1;
        }
    }
    return Open(kind, real(path, flags, mode));
}

mode_t ModeArgument(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

int SyncCommon(FdFn real, int fd)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    if (Tracked(fd)) {
        if (const int error = Count(OpFsync)) {
            errno = error;
            return -1;
        }
    }
    return real(fd);
}

int RenameCommon(Kind from, Kind to)
{
    if (from == Untracked && to == Untracked)
        return 0;
    return Count(OpRename);
}

} // namespace

extern "C" {

// In-process control, for a test that runs the save in its own process.
__attribute__((visibility("default"))) void ovix_fault_arm(const char* dir, const char* op, long n,
                                                           int error, const char* mode)
{
    Arm(dir, op, n, error, mode);
}

__attribute__((visibility("default"))) int ovix_fault_fired()
{
    std::lock_guard guard(S().lock);
    return S().fired ? 1 : 0;
}

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenCommon(Real(realOpen, "open"), path, flags, mode);
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenCommon(Real(realOpen64, "open64"), path, flags, mode);
}

__attribute__((visibility("default"))) int openat(int at, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenAtCommon(Real(realOpenAt, "openat"), at, path, flags, mode);
}

__attribute__((visibility("default"))) int openat64(int at, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return OpenAtCommon(Real(realOpenAt64, "openat64"), at, path, flags, mode);
}

// The checked variants that _FORTIFY_SOURCE builds call (no mode: they never create).
__attribute__((visibility("default"))) int __open_2(const char* path, int flags)
{
    return OpenCommon(Real(realOpen, "open"), path, flags, 0);
}

__attribute__((visibility("default"))) int __open64_2(const char* path, int flags)
{
    return OpenCommon(Real(realOpen64, "open64"), path, flags, 0);
}

__attribute__((visibility("default"))) int __openat_2(int at, const char* path, int flags)
{
    return OpenAtCommon(Real(realOpenAt, "openat"), at, path, flags, 0);
}

__attribute__((visibility("default"))) int __openat64_2(int at, const char* path, int flags)
{
    return OpenAtCommon(Real(realOpenAt64, "openat64"), at, path, flags, 0);
}

__attribute__((visibility("default"))) ssize_t write(int fd, const void* data, size_t count)
{
    const WriteFn real = Real(realWrite, "write");
    State& s = S();
    std::lock_guard guard(s.lock);
    if (!Tracked(fd))
        return real(fd, data, count);
    if (s.failNextWrite) {
        s.failNextWrite = false;
        ++s.counts[OpWrite];
        Append(std::string("fault write ") + std::to_string(s.counts[OpWrite]) + " " +
               ErrnoName(s.error) + " after short\n");
        errno = s.error;
        return -1;
    }
    if (const int error = Count(OpWrite)) {
        if (s.mode == Mode::Short && count >= 2) {
            s.failNextWrite = true;
            return real(fd, data, count / 2);
        }
        errno = error;
        return -1;
    }
    return real(fd, data, count);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    return SyncCommon(Real(realFsync, "fsync"), fd);
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    return SyncCommon(Real(realFdatasync, "fdatasync"), fd);
}

__attribute__((visibility("default"))) int close(int fd)
{
    const FdFn real = Real(realClose, "close");
    State& s = S();
    std::lock_guard guard(s.lock);
    if (!Tracked(fd))
        return real(fd);
    s.fds[fd] = Untracked;
    const int error = Count(OpClose);
    const int result = real(fd);
    if (error) {
        errno = error;
        return -1;
    }
    return result;
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    if (const int error = RenameCommon(KindOf(AT_FDCWD, from), KindOf(AT_FDCWD, to))) {
        errno = error;
        return -1;
    }
    return Real(realRename, "rename")(from, to);
}

__attribute__((visibility("default"))) int renameat(int fromAt, const char* from, int toAt,
                                                    const char* to)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    if (const int error = RenameCommon(KindOf(fromAt, from), KindOf(toAt, to))) {
        errno = error;
        return -1;
    }
    return Real(realRenameAt, "renameat")(fromAt, from, toAt, to);
}

__attribute__((visibility("default"))) int renameat2(int fromAt, const char* from, int toAt,
                                                     const char* to, unsigned flags)
{
    State& s = S();
    std::lock_guard guard(s.lock);
    if (const int error = RenameCommon(KindOf(fromAt, from), KindOf(toAt, to))) {
        errno = error;
        return -1;
    }
    return Real(realRenameAt2, "renameat2")(fromAt, from, toAt, to, flags);
}

} // extern "C"
