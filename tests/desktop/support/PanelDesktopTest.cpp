#include "PanelDesktopTest.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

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
    m_backdrop->update();
}

}  // namespace lumaro
