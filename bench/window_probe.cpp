// Starts the program under the current X display and measures, from the outside, the
// time until its main window is mapped and the CPU it uses while nothing happens.
//   window_probe <program> [idle seconds]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// True only for a window whose name begins with the program's 14-character title prefix and that
// is viewable, which X reports only when it and all its ancestors are mapped.
bool is_main_window(Display* d, Window w) {
    char* name = nullptr;
    bool match = false;
    if (XFetchName(d, w, &name) && name) {
        match = std::strncmp(name, "Korvo | Tumlet", 14) == 0;
        XFree(name);
    }
    if (!match) return false;
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// Depth-first search of the tree under w that stops at the first match; a failing XQueryTree
// counts as not found.
bool find_mapped(Display* d, Window w) {
    if (is_main_window(d, w)) return true;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) found = find_mapped(d, children[i]);
    if (children) XFree(children);
    return found;
}

// Adds utime and stime, fields 14 and 15 of /proc/<pid>/stat counted in clock ticks, and converts
// them to seconds; returns -1 when the text has no ')'.
double cpu_seconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The command name in parentheses may contain spaces and ')', so parsing starts after the last
    // ')'. Skipping it and the following space leaves field 3 first.
    auto close = s.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    // The counter starts at 3 so that i matches the field number of each token read.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe <program> [idle seconds]\n");
        return 2;
    }
    // std::atof turns a non-numeric argument into 0 seconds.
    const double idle_seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    // Subscribes to the root's substructure events. The loop below reads and drops them, while the
    // check itself polls the window tree.
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // The child runs the program with no arguments. If exec fails it exits with 127, and the
        // parent sees that as an early exit.
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    while (!mapped) {
        // The 30 s limit counts from before the fork; on timeout the loop ends with mapped still
        // false.
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) break;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
        mapped = find_mapped(d, root);
        if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int status = 0;
        // A non-blocking check that the child is still alive, so a crash is reported instead of
        // waiting out the timeout.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "window_probe: the program ended before its window was mapped\n");
            return 1;
        }
    }
    const double startup_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!mapped) {
        std::fprintf(stderr, "window_probe: no window within 30 s\n");
        kill(pid, SIGTERM);
        return 1;
    }
    std::printf("startup_to_window_ms: %.1f ms\n", startup_ms);
    std::fflush(stdout);

    // Let the first frames settle, then measure with no input at all.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // CPU time is sampled before and after the idle period and divided by the measured wall time;
    // for example, 0.03 s of CPU over 3.0 s prints 1.00 %.
    const double c0 = cpu_seconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
    const double c1 = cpu_seconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("idle_cpu_percent: %.2f %%\n", 100.0 * (c1 - c0) / wall);

    // The child is reaped after SIGTERM so it does not stay a zombie.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
