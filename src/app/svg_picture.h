#pragma once

#include <QImage>
#include <QSvgRenderer>
#include <QWidget>

// A fixed-size picture drawn from an SVG file at the widget's size, so it
// stays sharp at any screen scale.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(const QString& file, QSize size, QWidget* parent = nullptr);

    bool is_valid() const { return renderer_.isValid(); }
    // The picture drawn at `size` times `scale` pixels.
    QImage picture(double scale = 1.0) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QSvgRenderer renderer_;
};

// Moves a top-level window to the middle of its screen (the screen of its
// parent window when it has one).
void centre_on_screen(QWidget* window);
