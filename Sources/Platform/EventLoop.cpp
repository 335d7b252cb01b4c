/*
 * Turns signals, process exits and timers into file descriptors and waits for them with one epoll
 * instance. Each registration passes its descriptor and a Source to add, which stores the Source
 * in m_sources under the descriptor number. epoll hands that number back, so runOnce finds the
 * Source by it and acts on its kind. An entry in m_sources owns its descriptor, which remove or
 * the destructor closes. Timers also have a map from id to descriptor, which addTimer fills and
 * cancelTimer empties.
 */
#include "Platform/EventLoop.hpp"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <ctime>
#include <sys/epoll.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace tavras::platform {

namespace {

[[noreturn]] void fail(std::string const& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

timespec timespecOf(double seconds)
{
    double whole = std::floor(seconds);
    long nanoseconds = std::lround((seconds - whole) * 1e9);
    // Rounding can lift the fraction to a full second, which timerfd_settime refuses as
    // nanoseconds: 1.9999999999 gives 1 s and 1,000,000,000 ns, carried over to 2 s and 0 ns.
    if (nanoseconds >= 1'000'000'000) {
        whole += 1;
        nanoseconds -= 1'000'000'000;
    }
    return { static_cast<time_t>(whole), nanoseconds };
}

}

struct EventLoop::Source {
    enum class Kind { signals, exit, timer } kind;
    Handler handler;
    TimerID timer = 0;
    bool once = false;
};

EventLoop::EventLoop()
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0)
        fail("epoll_create1");
}

EventLoop::~EventLoop()
{
    for (auto const& [fd, source] : m_sources)
        ::close(fd);
    ::close(m_epoll);
}

double EventLoop::now()
{
    timespec time {};
    ::clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

void EventLoop::add(int fd, std::shared_ptr<Source> source)
{
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = fd;
    // The descriptor belongs to add from the call on, so a refused one is closed here and callers
    // have nothing to clean up.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
        int const error = errno;
        ::close(fd);
        errno = error;
        fail("epoll_ctl");
    }
    m_sources[fd] = std::move(source);
}

void EventLoop::remove(int fd)
{
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    m_sources.erase(fd);
}

void EventLoop::onSignal(int signal, Handler handler)
{
    sigset_t set;
    sigemptyset(&set);
    m_signalNumbers.push_back(signal);
    // signalfd replaces the descriptor's whole mask, so the set is rebuilt from each signal
    // registered so far; with the new one alone, earlier signals would stay blocked and no longer
    // arrive.
    for (int number : m_signalNumbers)
        sigaddset(&set, number);
    if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        fail("pthread_sigmask");
    int const fd = ::signalfd(m_signals, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        fail("signalfd");
    if (m_signals < 0) {
        m_signals = fd;
        add(fd, std::make_shared<Source>(Source { Source::Kind::signals, nullptr }));
    }
    m_signalHandlers[signal] = std::move(handler);
}

bool EventLoop::onExit(pid_t pid, Handler handler)
{
    int const fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
        if (errno == ESRCH)
            return false;
        fail("pidfd_open");
    }
    add(fd, std::make_shared<Source>(Source { Source::Kind::exit, std::move(handler) }));
    return true;
}

EventLoop::TimerID EventLoop::addTimer(double after, double interval, double leeway, Handler handler)
{
    int const fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd < 0)
        fail("timerfd_create");
    double due = now() + std::max(after, 0.0);
    // With the clock at 100.3, `after` 1 and `leeway` 0.5, the due time 101.3 moves up to 101.5.
    if (leeway > 0)
        due = std::ceil(due / leeway) * leeway;
    itimerspec spec {};
    spec.it_value = timespecOf(due);
    // An all-zero it_value disarms a timerfd instead of firing it, so one nanosecond is used.
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
        spec.it_value.tv_nsec = 1;
    spec.it_interval = timespecOf(interval);
    if (::timerfd_settime(fd, TFD_TIMER_ABSTIME, &spec, nullptr) != 0) {
        int const error = errno;
        ::close(fd);
        errno = error;
        fail("timerfd_settime");
    }
    TimerID const id = m_nextTimer++;
    add(fd, std::make_shared<Source>(Source { Source::Kind::timer, std::move(handler), id, interval <= 0 }));
    m_timers[id] = fd;
    return id;
}

void EventLoop::cancelTimer(TimerID timer)
{
    auto const found = m_timers.find(timer);
    if (found == m_timers.end())
        return;
    remove(found->second);
    m_timers.erase(found);
}

void EventLoop::runOnce()
{
    epoll_event events[16];
    int const count = ::epoll_wait(m_epoll, events, 16, -1);
    if (count < 0) {
        if (errno == EINTR)
            return;
        fail("epoll_wait");
    }
    for (int i = 0; i < count; ++i) {
        int const fd = events[i].data.fd;
        auto const found = m_sources.find(fd);
        // A handler earlier in this batch may have cancelled it.
        if (found == m_sources.end())
            continue;
        // The copied pointer keeps the Source and its handler alive when remove or cancelTimer
        // erases the map entry below.
        auto const source = found->second;
        switch (source->kind) {
        case Source::Kind::signals: {
            signalfd_siginfo info {};
            while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
                auto const handler = m_signalHandlers.find(static_cast<int>(info.ssi_signo));
                if (handler != m_signalHandlers.end() && handler->second) {
                    // Called through a copy, since the handler may call onSignal for the same
                    // number and replace the stored function while it runs.
                    auto const call = handler->second;
                    call();
                }
            }
            break;
        }
        case Source::Kind::exit:
            // An ended process leaves its descriptor readable, so without the removal each later
            // wait would report it again.
            remove(fd);
            if (source->handler)
                source->handler();
            break;
        case Source::Kind::timer: {
            std::uint64_t expirations = 0;
            // Reading clears the expiry; several missed intervals come as one count and lead to
            // one call. When nothing has expired, the non-blocking read fails and the handler is
            // skipped.
            if (::read(fd, &expirations, sizeof expirations) != static_cast<ssize_t>(sizeof expirations))
                break;
            if (source->once)
                cancelTimer(source->timer);
            if (source->handler)
                source->handler();
            break;
        }
        }
    }
}

void EventLoop::run()
{
    for (;;)
        runOnce();
}

}
