/* Faults a test makes in a program it starts, preloaded with LD_PRELOAD:
 *   FILE_FAULT_READ=<suffixes>  opening for reading a path that ends in one of the suffixes
 *                               (separated by ':') is counted;
 *   FILE_FAULT_NTH=<n>          the n-th such opening fails (0 or unset: none fails);
 *   FILE_FAULT_ERRNO=<e>        with this error number (default EACCES);
 *   FILE_FAULT_LOG=<file>       each counted opening is appended there as "<n> <path>";
 *   FILE_FAULT_UNLINK=<suffix>  deleting a path that ends in <suffix> fails (errno as above);
 *   FILE_FAULT_WRITE=<parts>    writing to a file whose name (without folder) holds one of the
 *                               parts (separated by ':') fails (errno as above; ENOSPC is a
 *                               full disk): a save's hidden copy ".<name>.tmp<n>" holds <name>.
 * Or an act of another program at one exact moment of a run, with no timing: when the program
 * first creates (HOOK_AT=open), flushes to disk (HOOK_AT=fsync) or renames (HOOK_AT=rename) a
 * file whose name starts with HOOK_FILE, or has deleted one (HOOK_AT=unlink: once it is gone),
 * the shell command HOOK_RUN runs and waits; with
 * HOOK_KILL the program is then killed, as by a power cut or kill -9. These settings and the
 * library itself stay out of the processes the program or the command start.
 * Only the program's own calls are seen, not those the C library makes inside itself. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_int reads_seen;

static char hook_file[4096];
static char hook_at[16];
static char hook_run[8192];
static int hook_kill;
static int hook_fired;

static void take(const char* name, char* into, size_t size) {
  const char* value = getenv(name);
  if (value != NULL) snprintf(into, size, "%s", value);
  unsetenv(name);
}

__attribute__((constructor)) static void init(void) {
  if (getenv("HOOK_FILE") == NULL) return;
  take("HOOK_FILE", hook_file, sizeof hook_file);
  take("HOOK_AT", hook_at, sizeof hook_at);
  take("HOOK_RUN", hook_run, sizeof hook_run);
  hook_kill = getenv("HOOK_KILL") != NULL;
  unsetenv("HOOK_KILL");
  unsetenv("LD_PRELOAD");
}

/* The program is at `when` (open or rename) with the file `path`. */
static void hook(const char* when, const char* path) {
  if (hook_fired || hook_file[0] == '\0' || strcmp(when, hook_at) != 0 || path == NULL) return;
  const char* name = strrchr(path, '/');
  name = name != NULL ? name + 1 : path;
  if (strncmp(name, hook_file, strlen(hook_file)) != 0) return;
  hook_fired = 1;
  if (hook_run[0] != '\0' && system(hook_run) == -1) abort();
  if (hook_kill) raise(SIGKILL);
}

static int ends_with(const char* path, const char* env) {
  const char* suffixes = getenv(env);
  if (path == NULL || suffixes == NULL) return 0;
  const size_t n = strlen(path);
  while (*suffixes != '\0') {
    const char* end = strchr(suffixes, ':');
    const size_t s = end != NULL ? (size_t)(end - suffixes) : strlen(suffixes);
    if (s > 0 && n >= s && strncmp(path + n - s, suffixes, s) == 0) return 1;
    if (end == NULL) break;
    suffixes = end + 1;
  }
  return 0;
}

static int fault_errno(void) {
  const char* e = getenv("FILE_FAULT_ERRNO");
  return e != NULL && *e != '\0' ? atoi(e) : EACCES;
}

typedef int (*open_fn)(const char*, int, ...);
typedef int (*openat_fn)(int, const char*, int, ...);

static void log_read(int n, const char* path) {
  const char* log = getenv("FILE_FAULT_LOG");
  if (log == NULL || *log == '\0') return;
  static open_fn real_open;
  if (real_open == NULL) real_open = (open_fn)dlsym(RTLD_NEXT, "open");
  const int fd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[4200];
  const int len = snprintf(line, sizeof line, "%d %s\n", n, path);
  if (len > 0) {
    ssize_t w = write(fd, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
    (void)w;
  }
  close(fd);
}

/* Whether this opening for reading is the one that fails. */
static int read_fails(const char* path, int readOnly) {
  if (!readOnly || !ends_with(path, "FILE_FAULT_READ")) return 0;
  const int n = atomic_fetch_add(&reads_seen, 1) + 1;
  log_read(n, path);
  const char* nth = getenv("FILE_FAULT_NTH");
  return nth != NULL && atoi(nth) == n;
}

#define OPEN_BODY(real_call)                               \
  mode_t mode = 0;                                         \
  if (flags & (O_CREAT | O_TMPFILE)) {                     \
    va_list ap;                                            \
    va_start(ap, flags);                                   \
    mode = va_arg(ap, mode_t);                             \
    va_end(ap);                                            \
  }                                                        \
  if (flags & O_CREAT) hook("open", path);                 \
  if (read_fails(path, (flags & O_ACCMODE) == O_RDONLY)) { \
    errno = fault_errno();                                 \
    return -1;                                             \
  }                                                        \
  return real_call;

int open(const char* path, int flags, ...) {
  static open_fn real;
  if (real == NULL) real = (open_fn)dlsym(RTLD_NEXT, "open");
  OPEN_BODY(real(path, flags, mode))
}

int open64(const char* path, int flags, ...) {
  static open_fn real;
  if (real == NULL) real = (open_fn)dlsym(RTLD_NEXT, "open64");
  OPEN_BODY(real(path, flags, mode))
}

int openat(int dir, const char* path, int flags, ...) {
  static openat_fn real;
  if (real == NULL) real = (openat_fn)dlsym(RTLD_NEXT, "openat");
  OPEN_BODY(real(dir, path, flags, mode))
}

int openat64(int dir, const char* path, int flags, ...) {
  static openat_fn real;
  if (real == NULL) real = (openat_fn)dlsym(RTLD_NEXT, "openat64");
  OPEN_BODY(real(dir, path, flags, mode))
}

typedef FILE* (*fopen_fn)(const char*, const char*);

static FILE* fopen_with(const char* name, const char* path, const char* mode) {
  if (read_fails(path, mode != NULL && mode[0] == 'r' && strchr(mode, '+') == NULL)) {
    errno = fault_errno();
    return NULL;
  }
  fopen_fn real = (fopen_fn)dlsym(RTLD_NEXT, name);
  return real(path, mode);
}

FILE* fopen(const char* path, const char* mode) { return fopen_with("fopen", path, mode); }
FILE* fopen64(const char* path, const char* mode) { return fopen_with("fopen64", path, mode); }

typedef int (*unlink_fn)(const char*);
typedef int (*unlinkat_fn)(int, const char*, int);

/* A deletion that went through is the moment of HOOK_AT=unlink. */
static int deleted(int result, const char* path) {
  if (result == 0) {
    const int saved = errno;
    hook("unlink", path);
    errno = saved;
  }
  return result;
}

int unlink(const char* path) {
  if (ends_with(path, "FILE_FAULT_UNLINK")) {
    errno = fault_errno();
    return -1;
  }
  return deleted(((unlink_fn)dlsym(RTLD_NEXT, "unlink"))(path), path);
}

int unlinkat(int dir, const char* path, int flags) {
  if (ends_with(path, "FILE_FAULT_UNLINK")) {
    errno = fault_errno();
    return -1;
  }
  return deleted(((unlinkat_fn)dlsym(RTLD_NEXT, "unlinkat"))(dir, path, flags), path);
}

int remove(const char* path) {
  if (ends_with(path, "FILE_FAULT_UNLINK")) {
    errno = fault_errno();
    return -1;
  }
  return deleted(((unlink_fn)dlsym(RTLD_NEXT, "remove"))(path), path);
}

/* The name of the file open on `fd` (without folder) into `name`; empty when unknown. */
static void name_of_fd(int fd, char* name, size_t size) {
  char link[64];
  char path[4096];
  name[0] = '\0';
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return;
  path[n] = '\0';
  const char* base = strrchr(path, '/');
  snprintf(name, size, "%s", base != NULL ? base + 1 : path);
}

/* Whether writing to `fd` fails: its file's name holds a part of FILE_FAULT_WRITE. */
static int write_fails(int fd) {
  const char* parts = getenv("FILE_FAULT_WRITE");
  if (parts == NULL || *parts == '\0') return 0;
  char name[4096];
  name_of_fd(fd, name, sizeof name);
  if (name[0] == '\0') return 0;
  while (*parts != '\0') {
    const char* end = strchr(parts, ':');
    const size_t s = end != NULL ? (size_t)(end - parts) : strlen(parts);
    char part[4096];
    if (s > 0 && s < sizeof part) {
      memcpy(part, parts, s);
      part[s] = '\0';
      if (strstr(name, part) != NULL) return 1;
    }
    if (end == NULL) break;
    parts = end + 1;
  }
  return 0;
}

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);
typedef ssize_t (*writev_fn)(int, const struct iovec*, int);

ssize_t write(int fd, const void* buf, size_t count) {
  if (count > 0 && write_fails(fd)) {
    errno = fault_errno();
    return -1;
  }
  return ((write_fn)dlsym(RTLD_NEXT, "write"))(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  if (count > 0 && write_fails(fd)) {
    errno = fault_errno();
    return -1;
  }
  return ((pwrite_fn)dlsym(RTLD_NEXT, "pwrite"))(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
  if (count > 0 && write_fails(fd)) {
    errno = fault_errno();
    return -1;
  }
  return ((pwrite_fn)dlsym(RTLD_NEXT, "pwrite64"))(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
  if (iovcnt > 0 && write_fails(fd)) {
    errno = fault_errno();
    return -1;
  }
  return ((writev_fn)dlsym(RTLD_NEXT, "writev"))(fd, iov, iovcnt);
}

typedef int (*fsync_fn)(int);

/* The program flushes `fd` to disk. */
static void hook_fsync(int fd) {
  if (hook_fired || strcmp(hook_at, "fsync") != 0) return;
  char name[4096];
  name_of_fd(fd, name, sizeof name);
  if (name[0] != '\0') hook("fsync", name);
}

int fsync(int fd) {
  hook_fsync(fd);
  return ((fsync_fn)dlsym(RTLD_NEXT, "fsync"))(fd);
}

int fdatasync(int fd) {
  hook_fsync(fd);
  return ((fsync_fn)dlsym(RTLD_NEXT, "fdatasync"))(fd);
}

typedef int (*rename_fn)(const char*, const char*);
typedef int (*renameat2_fn)(int, const char*, int, const char*, unsigned);

int rename(const char* from, const char* to) {
  hook("rename", from);
  return ((rename_fn)dlsym(RTLD_NEXT, "rename"))(from, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  hook("rename", from);
  return ((renameat2_fn)dlsym(RTLD_NEXT, "renameat2"))(from_dir, from, to_dir, to, flags);
}
