#pragma once

#include "DesktopTest.h"
#include "TestCompositor.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <vector>

namespace lumaro {

// A window under the panels that fills both monitors with a gradient and a grid, so translucency shows,
// and records every click that reaches it.
class Backdrop final : public QWidget {
public:
    Backdrop();

    std::vector<QPoint> presses;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A desktop test of the program's panels over a Backdrop, with the test desktop's compositing manager at
// hand.
class PanelDesktopTest : public DesktopTest {
protected:
    void SetUp() override;
    // Whatever the test left on, the compositing manager is off again.
    void TearDown() override;

    // Switches the compositing manager on or off; the backdrop is painted again under the new state.
    void setCompositor(bool on);
    Backdrop& backdrop() { return *m_backdrop; }

    // The root window's pixels, read from the X server in-process: a capture tool's start and image encoding
    // take seconds on a loaded machine.
    QImage screenshot() const;
    // The screen once painting has stopped: two captures in a row agree.
    QImage settledScreenshot() const;

private:
    std::unique_ptr<TestCompositor> m_compositor;
    std::unique_ptr<Backdrop> m_backdrop;
};

}  // namespace lumaro
