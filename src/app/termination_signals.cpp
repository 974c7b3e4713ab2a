#include "app/termination_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int handled_signals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's end the handler writes to: a handler may do little more than
// write(), so the event loop hears of the signal through the pipe.
int write_fd = -1;

extern "C" void note_signal(int signal_number) {
    const int saved_errno = errno;
    const auto byte = static_cast<unsigned char>(signal_number);
    if (::write(write_fd, &byte, 1) < 0) {
        // A full pipe already holds a signal to act on.
    }
    errno = saved_errno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_fd_ = fds[0];
    write_fd = fds[1];
    notifier_ = new QSocketNotifier(read_fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::read_signals);
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    // The default action comes back with the first signal: a second one
    // ends a program that does not end by itself.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(handled_signals); ++i) {
        ::sigaction(handled_signals[i], nullptr, &former_[i]);
        if (former_[i].sa_handler != SIG_IGN) ::sigaction(handled_signals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (read_fd_ < 0) return;
    for (std::size_t i = 0; i < std::size(handled_signals); ++i) ::sigaction(handled_signals[i], &former_[i], nullptr);
    // The notifier goes before the pipe it watches.
    delete notifier_;
    ::close(write_fd);
    write_fd = -1;
    ::close(read_fd_);
}

void TerminationSignals::read_signals() {
    unsigned char byte;
    while (::read(read_fd_, &byte, 1) == 1) emit received(byte);
}
