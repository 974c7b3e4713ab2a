#include "tools/job_dialog.h"

#include "platform/qt/centred_message_box.h"
#include "tools/named_control.h"

#include "platform/qt/application_error.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <climits>

namespace {

constexpr int repaint_interval_ms = 30;
// How long a dialog the window system does not show waits before its job starts.
constexpr int unshown_start_ms = 1000;

QLabel* navy_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: navy"));
    return label;
}

struct BoxLook {
    QMessageBox::Icon icon;
    const char* title;
    QMessageBox::StandardButtons buttons;
};

BoxLook look_of(kx::BoxKind kind) {
    switch (kind) {
    case kx::BoxKind::warning: return {QMessageBox::Warning, "Warning", QMessageBox::Ok};
    case kx::BoxKind::error: return {QMessageBox::Critical, "Error", QMessageBox::Ok};
    case kx::BoxKind::information: return {QMessageBox::Information, "Information", QMessageBox::Ok};
    case kx::BoxKind::confirmation: break;
    }
    return {QMessageBox::Question, "Confirm", QMessageBox::Yes | QMessageBox::No};
}

}  // namespace

TVornD::TVornD(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("E-mail Encypt Infomation 400,000 patterns"));
    setFixedSize(397, 235);
    setModal(true);

    LabeName = named(navy_label(QStringLiteral("FileName :"), this), "LabeName");
    LabeName->setGeometry(16, 16, 120, 20);
    Edit3 = named(new QLineEdit(this), "Edit3");
    Edit3->setReadOnly(true);
    Edit3->setGeometry(140, 14, 240, 24);
    Label3 = named(navy_label(QStringLiteral("Encrypting Character"), this), "Label3");
    Label3->setGeometry(16, 52, 200, 20);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setGeometry(230, 50, 150, 24);
    Label4 = named(navy_label(QStringLiteral("Total characters in file"), this), "Label4");
    Label4->setGeometry(16, 88, 210, 20);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setGeometry(230, 86, 150, 24);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(16, 128, 300, 22);
    Label5 = named(new QLabel(QStringLiteral("0"), this), "Label5");
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setGeometry(320, 128, 40, 22);
    Label6 = named(navy_label(QStringLiteral("%"), this), "Label6");
    Label6->setStyleSheet(QString());
    Label6->setGeometry(364, 128, 20, 22);

    Button2 = named(new QPushButton(QStringLiteral("&Close"), this), "Button2");
    Button2->setGeometry(150, 190, 97, 30);
    Button2->hide();
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    // Covers the name box, both counters and the progress bar.
    Panel1 = named(new QLabel(QStringLiteral("ACCESS DENIED!!!!"), this), "Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    QFont denied = Panel1->font();
    denied.setBold(true);
    denied.setPixelSize(32);
    Panel1->setFont(denied);
    Panel1->setStyleSheet(QStringLiteral("color: red; background: palette(window); border: 1px solid gray"));
    Panel1->setGeometry(8, 8, 381, 150);
    Panel1->hide();
}

void TVornD::set_texts(const JobDialogTexts& texts) {
    setWindowTitle(texts.title);
    if (!texts.counter_label.isEmpty()) Label3->setText(texts.counter_label);
    if (!texts.size_label.isEmpty()) Label4->setText(texts.size_label);
    if (!texts.name_label.isEmpty()) LabeName->setText(texts.name_label);
}

void TVornD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_ || start_queued_) return;
    // The job starts when the window system shows the dialog, so it is
    // placed and painted before the job holds the thread. A dialog that is
    // never shown (its owner minimised) starts its job all the same.
    if (QWindow* window = windowHandle()) {
        if (window->isExposed()) {
            start_when_shown();
            return;
        }
        window->installEventFilter(this);
    }
    QTimer::singleShot(unshown_start_ms, this, &TVornD::start_when_shown);
}

bool TVornD::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
        start_when_shown();
    return QDialog::eventFilter(watched, event);
}

// After the event that showed the dialog has been handled, and so painted.
void TVornD::start_when_shown() {
    if (started_ || start_queued_) return;
    start_queued_ = true;
    if (QWindow* window = windowHandle()) window->removeEventFilter(this);
    QTimer::singleShot(0, this, &TVornD::do_it);
}

void TVornD::closeEvent(QCloseEvent* event) {
    if (running_) stop_requested_ = true;
    QDialog::closeEvent(event);
}

void TVornD::do_it() {
    // A message box of the job makes the dialog active again; the job runs once.
    if (started_ || !job_) return;
    started_ = true;
    running_ = true;
    paint_now();
    since_paint_.start();
    try {
        job_(*this);
    } catch (const kx::JobCancelled&) {
        // Stopped because the dialog went: nothing more to show.
        running_ = false;
        failed_ = true;
        return;
    } catch (const std::exception& error) {
        running_ = false;
        failed_ = true;
        paint_progress();
        paint_now();
        kx::show_application_error(this, QString::fromStdString(error.what()));
        show_close_button();
        return;
    }
    running_ = false;
    paint_progress();
}

void TVornD::show_file_size(std::uint64_t file_size) {
    file_size_ = file_size;
    // The bar counts in steps; sizes beyond its range are scaled down.
    ProgressBar1->setRange(0, static_cast<int>(std::min<std::uint64_t>(file_size, INT_MAX)));
    Edit2->setText(QString::number(file_size));
    Edit2->repaint();
}

void TVornD::show_output_name(const std::string& name) {
    Edit3->setText(QString::fromStdString(name));
    Edit3->repaint();
}

void TVornD::show_progress(const kx::ProgressStep& step) {
    if (stop_requested_) throw kx::JobCancelled();
    last_step_ = step;
    ++steps_;
    // Repaints are coalesced: a job reports every byte.
    if (since_paint_.isValid() && since_paint_.elapsed() < repaint_interval_ms) return;
    paint_progress();
}

void TVornD::paint_progress() {
    if (steps_ > 0) {
        Edit1->setText(QString::number(last_step_.count));
        Label5->setText(QString::fromStdString(last_step_.percent_text()));
        // In floating point: steps times the bar's range overflows 64 bits on huge files.
        double value = file_size_ > INT_MAX ? static_cast<double>(steps_) * INT_MAX / static_cast<double>(file_size_)
                                            : static_cast<double>(steps_);
        ProgressBar1->setValue(static_cast<int>(std::min<double>(value, ProgressBar1->maximum())));
    }
    since_paint_.restart();
    // Keeps the window painted while the job holds the user-interface thread.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The whole dialog, painted and on the screen before the call returns.
void TVornD::paint_now() {
    if (isVisible()) repaint();
}

void TVornD::show_close_button() {
    paint_progress();
    Button2->show();
    Button2->setDefault(true);
    Button2->setFocus();
}

void TVornD::show_access_denied() {
    Panel1->show();
    Panel1->raise();
}

// The box opens centred over the dialog (which is placed by now), and its
// event loop keeps the dialog painted while it is up.
void TVornD::show_message(kx::BoxKind kind, const std::string& text) {
    paint_progress();
    paint_now();
    const BoxLook look = look_of(kind);
    CentredMessageBox box(look.icon, QLatin1String(look.title), QString::fromStdString(text), look.buttons, this);
    box.exec();
}
