/*
 * Runs a program and tells when it started and ended on the monotonic
 * clock (CLOCK_MONOTONIC, the clock std::chrono::steady_clock reads on
 * Linux), so that its times can be set beside time stamps another process
 * wrote down:
 *
 *   stampexec program [arguments...]
 *
 * The program's own output goes where it would; one line is written to
 * standard error once it has ended:
 *
 *   stampexec start_ns=<ns> end_ns=<ns> status=<exit status, or 128 + signal>
 *
 * start_ns is taken in the child just before its exec. The exit status is
 * the program's.
 */
#define _DEFAULT_SOURCE
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: stampexec program [arguments...]\n");
        return 64;
    }
    /* The child's time before its exec, shared with the parent. */
    long long *start = mmap(NULL, sizeof *start, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        perror("stampexec: mmap");
        return 71;
    }
    const pid_t child = fork();
    if (child < 0) {
        perror("stampexec: fork");
        return 71;
    }
    if (child == 0) {
        *start = now_ns();
        execvp(argv[1], argv + 1);
        fprintf(stderr, "stampexec: %s: %s\n", argv[1], strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            perror("stampexec: waitpid");
            return 71;
        }
    }
    const long long end = now_ns();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    fprintf(stderr, "stampexec start_ns=%lld end_ns=%lld status=%d\n", *start, end, code);
    return code;
}
