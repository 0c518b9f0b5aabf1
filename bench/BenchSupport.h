#pragma once

// Measuring helpers of the benchmarks: each phase runs in a forked child of
// its own, so its peak memory can be told apart from the others'.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace zazure::bench {

struct Measure {
    double milliseconds;
    double peakMiB;
};

template <class Work> Measure runInChild(Work work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(2);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (write(pipeFds[1], &ms, sizeof ms) != sizeof ms)
            _exit(3);
        _exit(0);
    }
    close(pipeFds[1]);
    double ms = 0;
    if (read(pipeFds[0], &ms, sizeof ms) != sizeof ms)
        std::exit(4);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(5);
    return {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Makes the input in a child of its own: building it in this process would
// leave a large free heap that the measured children reuse, hiding their peaks.
template <class Make> std::string makeInChild(Make make) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(2);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const std::string text = make();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(pipeFds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                _exit(3);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[1 << 16];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(5);
    return text;
}

// Without TZ, glibc looks at /etc/localtime again on every conversion to local
// time, which each date-time read makes; that cost is the system's, not the
// decoder's. Sets it as the client's start-up is to; true when it was given.
inline bool useCachedTimeZone() {
    if (std::getenv("TZ"))
        return true;
    setenv("TZ", ":/etc/localtime", 1);
    return false;
}

} // namespace zazure::bench
