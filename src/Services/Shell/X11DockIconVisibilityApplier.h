#pragma once

#include "Platform/Ewmh/EwmhTaskbarState.h"
#include "Services/Shell/DockIconVisibilityApplying.h"

#include <QLoggingCategory>
#include <QObject>

#include <optional>

class QWidget;

namespace lumaro {

// "Dock icon hidden" here: every titled top-level window of ours skips the taskbar and the pager. Windows
// already shown change through the window manager; windows shown later get the state before they map.
// Frameless panels and the permission prompt keep their own state.
class X11DockIconVisibilityApplier final : public QObject, public DockIconVisibilityApplying {
    Q_OBJECT
public:
    explicit X11DockIconVisibilityApplier(const X11Connection& x11, QObject* parent = nullptr);
    ~X11DockIconVisibilityApplier() override;

    void setDockIconHidden(bool hidden) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isTitledWindow(const QWidget* widget);
    void apply(QWidget* window, bool hidden) const;

    EwmhTaskbarState m_taskbarState;
    // Nothing is applied to windows shown before the first call.
    std::optional<bool> m_hidden;
    QLoggingCategory m_log;
};

}  // namespace lumaro
