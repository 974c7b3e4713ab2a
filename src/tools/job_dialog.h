#pragma once

#include "tools/tool_dialogs.h"

#include "engine/job_view.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The job dialog: the job runs in it once it is on the screen, showing the
// output name, the input's size, the running count with its percentage and
// a progress bar; at the end it shows "&Close", or "ACCESS DENIED!!!!" when
// the job was refused. Closed while the job runs (the program is ending),
// it stops the job at its next progress step. Its controls carry their
// designer names as object names.
//
// The job holds the user-interface thread, so the dialog paints itself: the
// job starts only after the window system has shown the dialog and it has
// been painted, and the dialog is painted again before each of the job's
// message boxes opens over it (the box's own event loop keeps it painted).
class TVornD : public QDialog, public kx::JobView {
    Q_OBJECT
public:
    explicit TVornD(QWidget* parent = nullptr);

    // The title and the labels a flow puts on the dialog; an empty label
    // keeps the dialog's own.
    void set_texts(const JobDialogTexts& texts);
    // The job `do_it` runs (once, after the dialog is first on the screen).
    void set_job(std::function<void(kx::JobView&)> job) { job_ = std::move(job); }
    // Whether the job ran to its end, without an error (errors are reported
    // in the application's error box).
    bool finished() const { return started_ && !failed_; }

    // kx::JobView
    void show_file_size(std::uint64_t file_size) override;
    void show_output_name(const std::string& name) override;
    void show_progress(const kx::ProgressStep& step) override;
    void show_close_button() override;
    void show_access_denied() override;
    void show_message(kx::BoxKind kind, const std::string& text) override;

public slots:
    void do_it();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start_when_shown();
    void paint_progress();
    void paint_now();

    QLabel* LabeName;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QProgressBar* ProgressBar1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button2;
    QLabel* Panel1;

    std::function<void(kx::JobView&)> job_;
    bool start_queued_ = false;
    bool started_ = false;
    bool running_ = false;
    bool stop_requested_ = false;
    bool failed_ = false;
    std::uint64_t file_size_ = 0;
    kx::ProgressStep last_step_{0, 0};
    std::uint64_t steps_ = 0;
    QElapsedTimer since_paint_;
};
