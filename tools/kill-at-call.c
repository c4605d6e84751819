// Loaded into the game by `tools/soak killed --renames`: it kills the process with SIGKILL as one chosen call begins,
// in whichever thread makes it, so that the trial sees what a kill at that moment leaves on the disk.
//
// KILL_CALL ("rename" or "fsync"), KILL_FILE and KILL_AT (N) choose the Nth such call of the process on that file: a
// rename onto it, or a sync of it. A file is named by its name in the save folder, a draft by its file's name with
// ".tmp" (whichever thread wrote it), the folder itself by ".". TRACE_CALLS, a path, has every such call appended to
// it as a line "CALL FILE", which tells the trial what there is to kill.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static long seen;

// The name that the trial knows a path by: its last component, with a draft's thread number taken out.
static void NameOf(const char* path, char* name, size_t size) {
    const char* folder = getenv("KILL_FOLDER");
    if (folder && strcmp(path, folder) == 0) {
        snprintf(name, size, ".");
        return;
    }
    const char* slash = strrchr(path, '/');
    snprintf(name, size, "%s", slash ? slash + 1 : path);
    const size_t length = strlen(name);
    if (length < 5 || strcmp(name + length - 4, ".tmp") != 0) return;
    char* dot = name + length - 5;
    while (dot > name && *dot >= '0' && *dot <= '9') --dot;
    if (dot < name + length - 5 && *dot == '.') memmove(dot, name + length - 4, 5);
}

static void Before(const char* call, const char* path) {
    char name[PATH_MAX];
    NameOf(path, name, sizeof name);
    const char* trace = getenv("TRACE_CALLS");
    if (trace) {
        const int file = open(trace, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (file >= 0) {
            char line[PATH_MAX + 16];
            const int length = snprintf(line, sizeof line, "%s %s\n", call, name);
            if (write(file, line, (size_t)length) < 0) {
            }
            close(file);
        }
    }
    const char* killCall = getenv("KILL_CALL");
    const char* killFile = getenv("KILL_FILE");
    const char* killAt = getenv("KILL_AT");
    if (!killCall || !killFile || !killAt || strcmp(call, killCall) != 0 || strcmp(name, killFile) != 0) return;
    if (__atomic_add_fetch(&seen, 1, __ATOMIC_SEQ_CST) == atol(killAt)) kill(getpid(), SIGKILL);
}

static void BeforeOnDescriptor(const char* call, int descriptor) {
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = 0;
    Before(call, path);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    Before("rename", to);
    return real(from, to);
}

int fsync(int descriptor) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    BeforeOnDescriptor("fsync", descriptor);
    return real(descriptor);
}

int fdatasync(int descriptor) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    BeforeOnDescriptor("fsync", descriptor);
    return real(descriptor);
}
