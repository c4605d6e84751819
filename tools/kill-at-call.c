// Loaded into the game by `tools/soak killed --renames`: it kills the process with SIGKILL as one chosen call begins,
// in whichever thread makes it, so that the trial sees what a kill at that moment leaves on the disk.
//
// KILL_CALL ("rename", "fsync", "request" or "answer"), KILL_FILE and KILL_AT (N) choose the Nth such call of the
// process on that file: a rename onto it, or a sync of it. A file is named by its name in the save folder, a draft by
// its file's name with ".tmp" (whichever thread wrote it), the folder itself by ".". The backend's requests are named
// by their path, with the player's id as "-" ("/v1/players/-/items"): "request" kills as a request begins to leave,
// so that the backend never hears it, and "answer" as soon as its answer has arrived, before the game reads it, so that
// the backend has done what it asked and the game never knows. TRACE_CALLS, a path, has every such call appended to
// it as a line "CALL FILE", which tells the trial what there is to kill.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/types.h>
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

static void Named(const char* call, const char* name) {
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

static void Before(const char* call, const char* path) {
    char name[PATH_MAX];
    NameOf(path, name, sizeof name);
    Named(call, name);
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

// The request that each socket is waiting for the answer of; empty when none.
#define MAX_SOCKETS 4096
static char requests[MAX_SOCKETS][128];

// "POST /v1/players/ID/items HTTP/1.1" as "/v1/players/-/items"; false for what is not the start of a request.
static int RequestName(const void* buffer, size_t length, char* name, size_t size) {
    static const char* const methods[] = {"GET ", "POST ", "PUT ", "DELETE ", "PATCH "};
    const char* text = buffer;
    const char* path = NULL;
    for (size_t i = 0; i < sizeof methods / sizeof *methods; ++i) {
        const size_t method = strlen(methods[i]);
        if (length > method && strncmp(text, methods[i], method) == 0) path = text + method;
    }
    if (!path) return 0;
    const char* end = memchr(path, ' ', length - (size_t)(path - text));
    if (!end) return 0;
    size_t written = 0;
    const char* players = "/v1/players/";
    const size_t prefix = strlen(players);
    const char* from = path;
    if ((size_t)(end - path) > prefix && strncmp(path, players, prefix) == 0) {
        written = (size_t)snprintf(name, size, "%s-", players);
        from = memchr(path + prefix, '/', (size_t)(end - path - (ptrdiff_t)prefix));
        if (!from) from = end;
    }
    const char* query = memchr(from, '?', (size_t)(end - from));
    if (query) end = query;
    if (written < size) snprintf(name + written, size - written, "%.*s", (int)(end - from), from);
    return 1;
}

ssize_t send(int descriptor, const void* buffer, size_t length, int flags) {
    static ssize_t (*real)(int, const void*, size_t, int);
    if (!real) real = (ssize_t (*)(int, const void*, size_t, int))dlsym(RTLD_NEXT, "send");
    char name[128];
    if (descriptor >= 0 && descriptor < MAX_SOCKETS && RequestName(buffer, length, name, sizeof name)) {
        Named("request", name);
        snprintf(requests[descriptor], sizeof requests[descriptor], "%s", name);
    }
    return real(descriptor, buffer, length, flags);
}

ssize_t recv(int descriptor, void* buffer, size_t length, int flags) {
    static ssize_t (*real)(int, void*, size_t, int);
    if (!real) real = (ssize_t (*)(int, void*, size_t, int))dlsym(RTLD_NEXT, "recv");
    const ssize_t received = real(descriptor, buffer, length, flags);
    if (received > 0 && descriptor >= 0 && descriptor < MAX_SOCKETS && requests[descriptor][0]) {
        char name[128];
        snprintf(name, sizeof name, "%s", requests[descriptor]);
        requests[descriptor][0] = 0;
        Named("answer", name);
    }
    return received;
}
