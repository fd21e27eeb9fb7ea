/*
 * Turns an image's alpha into a blurred, tinted shadow image. The constructor copies the alpha as
 * fractions into a float grid with an empty border, blurs that grid in place with alternating row
 * and column passes, then writes it out as premultiplied pixels. The border gives the blur room to
 * spread past the source's edges.
 */
#include "Views/Overlays/DropShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumaro {

namespace {

// One pass of a box blur of the given width along rows (stride 1) or columns (stride = row length).
void boxBlur(std::vector<float>& values, int length, int count, int stride, int lineStride, int width)
{
    const int half = width / 2;
    std::vector<float> line(length);
    for (int l = 0; l < count; ++l) {
        float* start = values.data() + std::ptrdiff_t(l) * lineStride;
        // The line is copied first because results overwrite values that the running sum must
        // still subtract.
        for (int i = 0; i < length; ++i)
            line[i] = start[std::ptrdiff_t(i) * stride];
        float sum = 0;
        // The sum starts as the window around index 0, with positions outside the line counting as
        // zero. Width 3 over 0, 3, 0 gives 1, 1, 1.
        for (int i = -half; i <= half; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            start[std::ptrdiff_t(i) * stride] = sum / float(width);
            const int leaving = i - half;
            const int entering = i + half + 1;
            if (leaving >= 0)
                sum -= line[leaving];
            if (entering < length)
                sum += line[entering];
        }
    }
}

}  // namespace

DropShadow::DropShadow(const QImage& source, double radius, const QColor& color)
    // Taken as twice the Gaussian's standard deviation, so three of them cover the blur.
    : m_margin(int(std::ceil(radius * 1.5)) + 1)
{
    const QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width() + 2 * m_margin;
    const int height = alpha.height() + 2 * m_margin;
    std::vector<float> values(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* row = alpha.constScanLine(y);
        for (int x = 0; x < alpha.width(); ++x)
            values[std::size_t(y + m_margin) * width + x + m_margin] = float(row[x]) / 255.0f;
    }

    // Three box blurs approximate a Gaussian with sigma = radius / 2.
    const double sigma = radius / 2;
    // Three boxes of width w have a variance of (w * w - 1) / 4, which solved for w gives this
    // root. Radius 3 gives 3.16, so 3; the | 1 keeps the width odd, as boxBlur needs for a centred
    // window.
    const int box = std::max(1, int(std::lround(std::sqrt(4 * sigma * sigma + 1))) | 1);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(values, width, height, 1, width, box);
        boxBlur(values, height, width, width, 1, box);
    }

    m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The running float sums can drift slightly outside 0 to 1.
            const float coverage = std::clamp(values[std::size_t(y) * width + x], 0.0f, 1.0f);
            const int a = int(std::lround(coverage * color.alphaF() * 255));
            row[x] = qRgba(color.red() * a / 255, color.green() * a / 255, color.blue() * a / 255, a);
        }
    }
}

}  // namespace lumaro
