#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace lumaro {

// A soft shadow of an image's opaque parts: its alpha blurred by a Gaussian of the given radius and
// tinted. The result is larger than the source by `margin()` on every side.
class DropShadow {
public:
    DropShadow(const QImage& source, double radius, const QColor& color);

    const QImage& image() const { return m_image; }
    int margin() const { return m_margin; }

private:
    int m_margin;
    QImage m_image;
};

}  // namespace lumaro
