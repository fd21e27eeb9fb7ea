#pragma once

#include "Models/DisplayInfo.h"
#include "Platform/X11/X11ApplicationWindows.h"
#include "Services/Accessibility/AccessibilityPermissionPromptWindowBuilding.h"
#include "Views/Overlays/PanelEnvironment.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPropertyAnimation;

namespace lumaro {

class AccessibilityPermissionPromptView;

// What the prompt reads of the desktop besides what every panel reads. Points and frames are global
// desktop coordinates.
struct AccessibilityPermissionPromptEnvironment {
    std::function<Point()> pointerLocation;
    // Every connected display, in the system's order.
    std::function<std::vector<DisplayInfo>()> displays;
    // When the user asked for the prompt (the shortcut's key press, else the server's present time), so
    // the window manager gives it the keyboard; none when unknown.
    std::function<std::optional<xcb_timestamp_t>()> userTime;
};

class QtAccessibilityPermissionPromptWindowFactory final
    : public AccessibilityPermissionPromptWindowBuilding {
public:
    // The windows' X11 requests must outlive the factory and its panels.
    QtAccessibilityPermissionPromptWindowFactory(PanelEnvironment panels,
        AccessibilityPermissionPromptEnvironment prompt, X11ApplicationWindows& windows);

    std::unique_ptr<AccessibilityPermissionPromptWindowPresenting> makeWindow(AppearanceMode appearance,
        std::function<void()> onCancel, std::function<void()> onGrantPermission) override;

private:
    PanelEnvironment m_panels;
    AccessibilityPermissionPromptEnvironment m_prompt;
    X11ApplicationWindows& m_windows;
};

// A frameless window above all others and on every workspace, centred on the pointer's screen, that
// fades in and out. A panel let go while it fades out stays on screen until the fade has finished.
class AccessibilityPermissionPromptPanel final : public AccessibilityPermissionPromptWindowPresenting {
public:
    static constexpr Size size {580, 350};

    AccessibilityPermissionPromptPanel(AppearanceMode appearance, std::function<void()> onCancel,
        std::function<void()> onGrantPermission, PanelEnvironment panels,
        AccessibilityPermissionPromptEnvironment prompt, X11ApplicationWindows& windows);
    ~AccessibilityPermissionPromptPanel() override;

    AccessibilityPermissionPromptPanel(const AccessibilityPermissionPromptPanel&) = delete;
    AccessibilityPermissionPromptPanel& operator=(const AccessibilityPermissionPromptPanel&) = delete;

    void show() override;
    void dismiss(bool animated) override;
    void positionOnCursorScreen();

    // Where the panel goes: centred on the full frame of the first display holding the pointer, else on
    // the main display; none when there is neither.
    static std::optional<Point> originOnCursorScreen(Point pointer, const std::vector<DisplayInfo>& displays);

    QWidget* window() const { return m_window.get(); }

private:
    enum class Fade { in, out };
    void fade(Fade direction);

    PanelEnvironment m_panels;
    AccessibilityPermissionPromptEnvironment m_prompt;
    X11ApplicationWindows& m_windows;
    std::unique_ptr<QWidget> m_window;
    QPointer<QPropertyAnimation> m_fade;
    bool m_isFadingOut = false;
};

}  // namespace lumaro
