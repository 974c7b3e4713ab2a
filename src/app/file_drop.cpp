#include "app/file_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>

std::optional<QString> dropped_file(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || QFileInfo(path).isDir()) return std::nullopt;
    return path;
}

namespace {

// Local files are dropped to be opened, never to have their names pasted.
bool carries_local_files(const QMimeData* data) {
    if (!data || !data->hasUrls()) return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// Accepts a drag of one local file and gives its path. The drag is taken as
// a copy (or a link), never as a move: a file manager deletes the source of
// a finished move.
std::optional<QString> accept_file(QDropEvent* event) {
    auto path = dropped_file(event->mimeData());
    if (!path) return std::nullopt;
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
    } else if (possible & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
    } else {
        return std::nullopt;
    }
    event->accept();
    return path;
}

}  // namespace

FileDropTarget::FileDropTarget(std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)) {}

void FileDropTarget::watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    // Other drags (text, a web link) are the editor's own business.
    if (!carries_local_files(drop->mimeData())) return QObject::eventFilter(watched, event);
    auto path = accept_file(drop);
    if (!path) {
        drop->ignore();
    } else if (type == QEvent::Drop) {
        QMetaObject::invokeMethod(this, [this, file = *path] { open_(file); }, Qt::QueuedConnection);
    }
    return true;
}
