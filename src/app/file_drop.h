#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

// The local file a drag carries: its path when the drag holds exactly one
// URL and that URL names a local file; nothing otherwise (text, several
// files, remote URLs).
std::optional<QString> dropped_file(const QMimeData* data);

// Lets the user drop a file on widgets to open it. A drag carrying one local
// file is accepted on every watched widget, as a copy; other drags of local
// files (several files, a move) are refused, also on the editor, which would
// otherwise paste the files' names as text. Drags without local files (text
// moved within the editor, a web link) pass on untouched. The open runs after
// the drop has ended, so that a question it asks does not hold up the program
// the file came from.
class FileDropTarget : public QObject {
public:
    FileDropTarget(std::function<void(const QString&)> open, QObject* parent);

    // Accepts drops on `widget` and watches its drag events.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};
