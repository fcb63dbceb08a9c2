// Records which pages of one shared library a program reads before it ends, in the order it first reads them.
//
// Loaded with LD_PRELOAD. Its constructor runs before the library's own, once the library is mapped and
// relocated; it then takes every right from the library's read-only mappings. The first access to each page
// faults; the handler notes the page and gives the page its rights back, so the program goes on unchanged and
// only the first access to each page costs a fault. When the program ends, the pages are written out as offsets
// from the library's load address, one per line in hexadecimal, in the order of their first access.
//
//   CORVELLA_PAGE_TRACE_LIBRARY  a part of the library's path ("libcorvella_app.so")
//   CORVELLA_PAGE_TRACE_OUTPUT   the file to write; ".<pid>" is appended, so that every process has its own
//
// Writable mappings are left alone, and the executable mapping too: the code a start runs is known exactly from
// a profile, while the read-only data that it reads is only known this way.
#define _GNU_SOURCE
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

enum { kMaxRanges = 8, kMaxPages = 1 << 20 };

struct Range {
    uintptr_t start;
    uintptr_t end;
    int prot;
};

static struct Range ranges[kMaxRanges];
static int rangeCount;
static uintptr_t loadBase;
static uintptr_t pageSize;
// Offsets of touched pages in order of first access; written from the signal handler, which may run on any
// thread, so the slot is taken atomically.
static uintptr_t *touched;
static volatile int touchedCount;
static struct sigaction previous;

static const struct Range *rangeOf(uintptr_t address)
{
    for (int i = 0; i < rangeCount; ++i) {
        if (address >= ranges[i].start && address < ranges[i].end)
            return &ranges[i];
    }
    return NULL;
}

static void onFault(int signal, siginfo_t *info, void *context)
{
    const uintptr_t address = (uintptr_t)info->si_addr;
    const struct Range *range = rangeOf(address);
    if (!range) {
        // A fault of the program's own: let it take its normal course.
        sigaction(SIGSEGV, &previous, NULL);
        (void)signal;
        (void)context;
        return;
    }
    const uintptr_t page = address & ~(pageSize - 1);
    const int slot = __atomic_fetch_add(&touchedCount, 1, __ATOMIC_RELAXED);
    if (slot < kMaxPages)
        touched[slot] = page - loadBase;
    mprotect((void *)page, pageSize, range->prot);
}

__attribute__((constructor)) static void startTracing(void)
{
    const char *library = getenv("CORVELLA_PAGE_TRACE_LIBRARY");
    if (!library || !*library || !getenv("CORVELLA_PAGE_TRACE_OUTPUT"))
        return;
    pageSize = (uintptr_t)sysconf(_SC_PAGESIZE);
    touched = mmap(NULL, kMaxPages * sizeof(uintptr_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (touched == MAP_FAILED) {
        touched = NULL;
        return;
    }
    FILE *maps = fopen("/proc/self/maps", "r");
    if (!maps)
        return;
    char line[4096];
    while (fgets(line, sizeof line, maps)) {
        if (!strstr(line, library))
            continue;
        unsigned long start = 0, end = 0, offset = 0;
        char perms[8] = {0};
        if (sscanf(line, "%lx-%lx %7s %lx", &start, &end, perms, &offset) != 4)
            continue;
        if (offset == 0 && loadBase == 0)
            loadBase = start;
        if (perms[0] != 'r' || perms[1] != '-' || perms[2] != '-' || rangeCount == kMaxRanges)
            continue;
        ranges[rangeCount++] = (struct Range){start, end, PROT_READ};
    }
    fclose(maps);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previous);
    for (int i = 0; i < rangeCount; ++i)
        mprotect((void *)ranges[i].start, ranges[i].end - ranges[i].start, PROT_NONE);
}

__attribute__((destructor)) static void writeTrace(void)
{
    if (!touched || rangeCount == 0)
        return;
    // Rights back first, so that writing the file cannot fault.
    for (int i = 0; i < rangeCount; ++i)
        mprotect((void *)ranges[i].start, ranges[i].end - ranges[i].start, ranges[i].prot);
    char path[4096];
    snprintf(path, sizeof path, "%s.%d", getenv("CORVELLA_PAGE_TRACE_OUTPUT"), (int)getpid());
    FILE *out = fopen(path, "w");
    if (!out)
        return;
    const int count = touchedCount < kMaxPages ? touchedCount : kMaxPages;
    for (int i = 0; i < count; ++i)
        fprintf(out, "%lx\n", (unsigned long)touched[i]);
    fclose(out);
}
