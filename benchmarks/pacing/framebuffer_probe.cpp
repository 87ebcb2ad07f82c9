/* Watches rectangles of an X server's framebuffer and tells when their pixels changed.

   usage: labwork-framebuffer-probe DISPLAY X,Y,W,H [X,Y,W,H ...]

   Reads each rectangle of the root window in turn through MIT-SHM (XShmGetImage, a round trip that
   copies the server's pixels into memory shared with it) as fast as the server answers, until it is
   sent SIGTERM or SIGINT; then prints, for every change seen, one line

       RECTANGLE LOW HIGH

   in nanoseconds of the monotonic clock: the pixels changed after LOW (the moment the read before
   was asked for: the server copied the old pixels later) and before HIGH (the moment the read that
   saw the new ones was answered). The pacing benchmark runs it beside its DAMAGE connection to see
   whether the two agree on when each drawing reached the framebuffer. A server without MIT-SHM, or
   a rectangle outside the screen, is told on stderr and ends it with status 1. */

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <ctime>

struct rect {
    int x, y, w, h;
    XImage *image;
    XShmSegmentInfo shm;
    unsigned char *last;
    std::size_t bytes;
    std::int64_t asked; /* when its latest read was asked for */
};

struct change {
    int rect;
    std::int64_t low, high;
};

static volatile sig_atomic_t stopping;

static void stop(int)
{
        stopping = 1;
}

static std::int64_t now_ns()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

static int failed;

static int note_error(Display *d, XErrorEvent *e)
{
    char text[128];
    XGetErrorText(d, e->error_code, text, sizeof text);
    fprintf(stderr, "labwork-framebuffer-probe: the server refused a read: %s\n", text);
    failed = 1;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s DISPLAY X,Y,W,H [X,Y,W,H ...]\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(argv[1]);
    if (!d) {
        fprintf(stderr, "labwork-framebuffer-probe: cannot open display %s\n", argv[1]);
        return 1;
    }
    if (!XShmQueryExtension(d)) {
        fprintf(stderr, "labwork-framebuffer-probe: the server on %s has no MIT-SHM\n", argv[1]);
        return 1;
    }
    XSetErrorHandler(note_error);
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    const int count = argc - 2;
    struct rect *rects = static_cast<struct rect *>(std::calloc(std::size_t(count), sizeof *rects));
    for (int i = 0; i < count; ++i) {
        struct rect *r = &rects[i];
        if (sscanf(argv[i + 2], "%d,%d,%d,%d", &r->x, &r->y, &r->w, &r->h) != 4 || r->w <= 0 || r->h <= 0 ||
            r->x < 0 || r->y < 0 || r->x + r->w > DisplayWidth(d, screen) || r->y + r->h > DisplayHeight(d, screen)) {
            fprintf(stderr, "labwork-framebuffer-probe: %s is no rectangle of the screen\n", argv[i + 2]);
            return 1;
        }
        r->image = XShmCreateImage(d, DefaultVisual(d, screen), unsigned(DefaultDepth(d, screen)), ZPixmap, nullptr,
                                   &r->shm, unsigned(r->w), unsigned(r->h));
        r->bytes = std::size_t(r->image->bytes_per_line) * std::size_t(r->h);
        r->shm.shmid = shmget(IPC_PRIVATE, r->bytes, IPC_CREAT | 0600);
        if (r->shm.shmid < 0) {
            perror("labwork-framebuffer-probe: shmget");
            return 1;
        }
        r->shm.shmaddr = r->image->data = static_cast<char *>(shmat(r->shm.shmid, nullptr, 0));
        r->shm.readOnly = False;
        XShmAttach(d, &r->shm);
        r->last = static_cast<unsigned char *>(std::malloc(r->bytes));
    }
    XSync(d, False);
    for (int i = 0; i < count; ++i)
        shmctl(rects[i].shm.shmid, IPC_RMID, nullptr); /* gone with the probe, whichever way it ends */
    if (failed)
        return 1;

    signal(SIGTERM, stop);
    signal(SIGINT, stop);
    std::size_t capacity = 1 << 16, used = 0;
    struct change *changes = static_cast<struct change *>(std::malloc(capacity * sizeof *changes));
    for (int i = 0; i < count; ++i) {
        rects[i].asked = now_ns();
        if (!XShmGetImage(d, root, rects[i].image, rects[i].x, rects[i].y, AllPlanes))
            failed = 1;
        memcpy(rects[i].last, rects[i].image->data, rects[i].bytes);
    }
    while (!stopping && !failed) {
        for (int i = 0; i < count && !stopping; ++i) {
            struct rect *r = &rects[i];
            const std::int64_t asked = now_ns();
            if (!XShmGetImage(d, root, r->image, r->x, r->y, AllPlanes)) {
                fprintf(stderr, "labwork-framebuffer-probe: a read of %s failed\n", argv[i + 2]);
                failed = 1;
                break;
            }
            const std::int64_t answered = now_ns();
            if (memcmp(r->last, r->image->data, r->bytes) != 0) {
                memcpy(r->last, r->image->data, r->bytes);
                if (used == capacity) {
                    capacity *= 2;
                    changes = static_cast<struct change *>(std::realloc(changes, capacity * sizeof *changes));
                }
                changes[used++] = change{i, r->asked, answered};
            }
            r->asked = asked;
        }
    }
    for (std::size_t i = 0; i < used; ++i)
        printf("%d %lld %lld\n", changes[i].rect, static_cast<long long>(changes[i].low), static_cast<long long>(changes[i].high));
    return failed;
}
