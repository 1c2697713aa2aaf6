/*
 * Starts a program and reports when its first top-level window is mapped on
 * the X display, and when that window is first drawn into.
 *
 *   mapwait [-t timeout-seconds] [-o file] -- program [arguments...]
 *
 * The waiter listens to the root window's structure events before the
 * program is started, so the map is seen as an event, not by polling: the
 * figure is the time between the child's last moment before exec and the
 * arrival of the MapNotify of a window whose _NET_WM_PID is the child
 * (accurate to the X round trip, well under a millisecond on a local
 * display). Every top-level window the child creates gets a Damage object
 * at its CreateNotify. The server reports the map itself as one damage of
 * the whole window; the damage after that is the first frame the program
 * put on screen.
 *
 * One line is written (to the file, or standard output) once both are
 * known, or when the timeout ends with the window mapped but not drawn:
 *
 *   pid=<pid> window=0x<id> mapped_ms=<ms> painted_ms=<ms or -1> width=<w> height=<h>
 *
 * The waiter then stays until the program ends and exits with its status,
 * so a script can take its measurements and stop the program by its pid.
 * Without a mapped window before the timeout (default 30 s) it writes
 * "timeout" or "exited", stops the program and exits with 2.
 *
 * With MAPWAIT_DEBUG set it prints the map and every damage of the window
 * (time, rectangle) on standard error until the timeout: what the program
 * redraws, and how often, while it should be idle.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static xcb_atom_t intern(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return atom;
}

/* The _NET_WM_PID of a window, or -1. */
static long window_pid(xcb_connection_t *c, xcb_atom_t pid_atom, xcb_window_t w)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pid_atom, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        pid = *(uint32_t *)xcb_get_property_value(r);
    free(r);
    return pid;
}

int main(int argc, char **argv)
{
    double timeout_s = 30;
    const char *out_path = NULL;
    int opt;
    while ((opt = getopt(argc, argv, "+t:o:")) != -1) {
        if (opt == 't')
            timeout_s = atof(optarg);
        else if (opt == 'o')
            out_path = optarg;
        else
            return 64;
    }
    if (optind < argc && strcmp(argv[optind], "--") == 0)
        ++optind;
    if (optind >= argc) {
        fprintf(stderr, "usage: mapwait [-t seconds] [-o file] -- program [arguments...]\n");
        return 64;
    }

    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "mapwait: cannot open the display\n");
        return 3;
    }
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_query_extension_reply_t *damage_ext = xcb_get_extension_data(c, &xcb_damage_id);
    const int have_damage = damage_ext && damage_ext->present;
    if (have_damage)
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    const xcb_atom_t pid_atom = intern(c, "_NET_WM_PID");

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    /* A round trip: the selection is in force before the program starts. */
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));

    /* The child sends its clock reading just before exec. */
    int clock_pipe[2];
    if (pipe2(clock_pipe, O_CLOEXEC) != 0)
        return 3;
    const pid_t child = fork();
    if (child < 0)
        return 3;
    if (child == 0) {
        const double start = now_ms();
        if (write(clock_pipe[1], &start, sizeof start) != sizeof start)
            _exit(127);
        execvp(argv[optind], argv + optind);
        fprintf(stderr, "mapwait: cannot run %s: %s\n", argv[optind], strerror(errno));
        _exit(127);
    }
    close(clock_pipe[1]);
    double start = now_ms();
    if (read(clock_pipe[0], &start, sizeof start) != sizeof start)
        start = now_ms();
    close(clock_pipe[0]);

    xcb_window_t mapped_window = XCB_WINDOW_NONE;
    double mapped_ms = -1, painted_ms = -1;
    int damage_after_map = 0;
    int width = 0, height = 0;
    int reported = 0;
    FILE *out = stdout;
    if (out_path && !(out = fopen(out_path, "w"))) {
        kill(child, SIGTERM);
        return 3;
    }

    const int fd = xcb_get_file_descriptor(c);
    for (;;) {
        xcb_generic_event_t *ev;
        while ((ev = xcb_poll_for_event(c)) != NULL) {
            const double t = now_ms();
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const xcb_create_notify_event_t *e = (const xcb_create_notify_event_t *)ev;
                if (have_damage && e->parent == screen->root)
                    xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            } else if (type == XCB_MAP_NOTIFY && mapped_window == XCB_WINDOW_NONE) {
                const xcb_map_notify_event_t *e = (const xcb_map_notify_event_t *)ev;
                if (window_pid(c, pid_atom, e->window) == child) {
                    mapped_window = e->window;
                    mapped_ms = t - start;
                    if (getenv("MAPWAIT_DEBUG"))
                        fprintf(stderr, "map %.2f seq %u win 0x%x\n", mapped_ms, ev->full_sequence, e->window);
                    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, e->window), NULL);
                    if (g) {
                        width = g->width;
                        height = g->height;
                    }
                    free(g);
                }
            } else if (have_damage && type == damage_ext->first_event + XCB_DAMAGE_NOTIFY) {
                const xcb_damage_notify_event_t *e = (const xcb_damage_notify_event_t *)ev;
                if (getenv("MAPWAIT_DEBUG"))
                    fprintf(stderr, "damage %.2f seq %u win 0x%x %d,%d %dx%d level %d\n", t - start, ev->full_sequence,
                            e->drawable, e->area.x, e->area.y, e->area.width, e->area.height, e->level);
                /* The map itself is reported as one damage of the whole
                   window (its contents came into view); the next one is
                   the program drawing. */
                if (e->drawable == mapped_window && ++damage_after_map == 2)
                    painted_ms = t - start;
            }
            free(ev);
        }
        if (xcb_connection_has_error(c))
            break;
        const double elapsed = now_ms() - start;
        if (!reported && mapped_window != XCB_WINDOW_NONE &&
            (painted_ms >= 0 || !have_damage || elapsed > timeout_s * 1e3)) {
            fprintf(out, "pid=%ld window=0x%x mapped_ms=%.2f painted_ms=%.2f width=%d height=%d\n", (long)child,
                    mapped_window, mapped_ms, painted_ms, width, height);
            fflush(out);
            reported = 1;
            if (!getenv("MAPWAIT_DEBUG"))
                break;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(out, "exited\n");
            fflush(out);
            return 2;
        }
        if (elapsed > timeout_s * 1e3) {
            fprintf(out, "timeout\n");
            fflush(out);
            kill(child, SIGTERM);
            waitpid(child, NULL, 0);
            return 2;
        }
        struct pollfd pfd = {fd, POLLIN, 0};
        poll(&pfd, 1, 50);
    }
    xcb_disconnect(c);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    /* Stopped by the script that measured it: not a failure. */
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? 0 : 1;
}
