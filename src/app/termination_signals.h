#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into the Qt signal received(), delivered
// by the event loop, so that the program can end through its normal way
// out. A second such signal, before the program has ended, ends it at once.
// A signal the process ignores (started by nohup) stays ignored. One object
// at a time; its end puts the former actions back.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signal_number);

private:
    void read_signals();

    // The actions of SIGTERM, SIGINT and SIGHUP before this object.
    struct sigaction former_[3] = {};
    int read_fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
