/*
 * SvgPicture loads an SVG file once into its renderer and, on each paint, draws it stretched to
 * the widget's fixed size. picture() draws the same file into a transparent image of that size
 * times a scale. centre_on_screen places a top-level window, frame included, in the middle of the
 * best screen it can find.
 */
#include "app/svg_picture.h"

#include "app/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SvgPicture::SvgPicture(const QString& file, QSize size, QWidget* parent) : QWidget(parent) {
    init_app_resources();
    renderer_.load(file);
    setFixedSize(size);
}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole widget rectangle is the target, so the drawing is scaled to the fixed size rather
    // than kept at the file's own size.
    renderer_.render(&painter, QRectF(rect()));
}

QImage SvgPicture::picture(double scale) const {
    // The size is scaled and then rounded to whole pixels: a 100x50 widget at scale 2 gives a
    // 200x100 image.
    QImage image((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared to transparent before the SVG is drawn
    // over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&painter, QRectF(image.rect()));
    return image;
}

void centre_on_screen(QWidget* window) {
    QScreen* screen = nullptr;
    // The parent's top-level window decides the screen, so a dialog opens over its owner's screen.
    if (QWidget* parent = window->parentWidget()) screen = parent->window()->screen();
    if (screen == nullptr) screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all the window is left where it is.
    if (screen == nullptr) return;
    QRect frame = window->frameGeometry();
    // availableGeometry leaves out areas such as task bars, and the frame includes the title bar,
    // so the whole visible window is centred.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
