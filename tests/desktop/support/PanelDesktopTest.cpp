/*
 * Puts a painted window under the panels and reads the finished screen back from the X server, so
 * tests can compare pixels with compositing on and off. SetUp builds the compositor switch and the
 * backdrop on the base fixture's connection, and TearDown drops them in reverse order.
 * settledScreenshot repeats screenshot until the picture holds still; a failed capture shows up as
 * a null image.
 */
#include "PanelDesktopTest.h"

#include "Platform/X11/XcbReply.h"

#include <QDeadlineTimer>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <utility>

namespace lumaro {

Backdrop::Backdrop()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
{
    setGeometry(0, 0, 3200, 1080);
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(38, 92, 140));
    gradient.setColorAt(0.5, QColor(160, 110, 150));
    gradient.setColorAt(1, QColor(230, 170, 90));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 70));
    for (int x = 0; x < width(); x += 80)
        painter.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += 80)
        painter.drawLine(0, y, width(), y);
}

void Backdrop::mousePressEvent(QMouseEvent* event)
{
    presses.push_back(event->globalPosition().toPoint());
}

void PanelDesktopTest::SetUp()
{
    DesktopTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that function, so it has to be
    // checked before connection() is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_compositor = std::make_unique<TestCompositor>(connection(), screenNumber());
    m_backdrop = std::make_unique<Backdrop>();
    m_backdrop->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_backdrop.get()));
}

void PanelDesktopTest::TearDown()
{
    m_backdrop.reset();
    m_compositor.reset();
}

void PanelDesktopTest::setCompositor(bool on)
{
    ASSERT_TRUE(on ? m_compositor->start() : m_compositor->stop());
    // This only schedules the repaint, which runs once events are processed, as settledScreenshot
    // does.
    m_backdrop->update();
}

QImage PanelDesktopTest::screenshot() const
{
    const auto geometry
        = xcbReply(xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), root()), nullptr));
    if (!geometry)
        return {};
    const auto image = xcbReply(xcb_get_image_reply(connection(),
        xcb_get_image(
            connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, root(), 0, 0, geometry->width, geometry->height, ~0U),
        nullptr));
    const int bytesPerLine = geometry->width * 4;
    // The image below assumes four bytes a pixel: at 3200x1080 that is 12800 a line and 13824000
    // in all. Another depth or length gives a null image.
    if (!image || image->depth != 24
        || xcb_get_image_data_length(image.get()) != bytesPerLine * geometry->height)
        return {};
    // QImage only wraps the reply's memory, which is freed on return, so the copy is what the
    // caller can keep.
    return QImage(xcb_get_image_data(image.get()), geometry->width, geometry->height, bytesPerLine,
        QImage::Format_RGB32)
        .copy();
}

QImage PanelDesktopTest::settledScreenshot() const
{
    QImage previous, current;
    const QDeadlineTimer deadline(stateTimeout);
    do {
        // This process's own pending paints go out between captures.
        QTest::qWait(50);
        // At the deadline the latest capture is returned even if the screen still changes.
        previous = std::exchange(current, screenshot());
    } while (current != previous && !deadline.hasExpired());
    return current;
}

}  // namespace lumaro
