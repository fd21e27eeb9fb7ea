#pragma once

#include "Models/DisplayInfo.h"
#include "Platform/Localizer.h"
#include "Services/Accessibility/AccessibilityPermissionPromptController.h"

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

// What a prompt panel needs of the desktop. Points and frames are global desktop coordinates.
struct AccessibilityPermissionPromptEnvironment {
    std::function<Point()> pointerLocation;
    // Every connected display, in the system's order.
    std::function<std::vector<DisplayInfo>()> displays;
    // Root-window pixels of a desktop rectangle; none while the main display has no height.
    std::function<std::optional<QRect>(const Rect&)> rootGeometry;
    std::function<bool()> isCompositing;
    std::function<bool()> reducesMotion;
    // The desktop's colour scheme, for the system appearance.
    std::function<ColorScheme()> systemColorScheme;
};

class QtAccessibilityPermissionPromptWindowFactory final
    : public AccessibilityPermissionPromptWindowBuilding {
public:
    // The localizer follows the system's language and must outlive the factory and its panels.
    QtAccessibilityPermissionPromptWindowFactory(
        const Localizer& localizer, AccessibilityPermissionPromptEnvironment environment);

    std::unique_ptr<AccessibilityPermissionPromptWindowPresenting> makeWindow(AppearanceMode appearance,
        std::function<void()> onCancel, std::function<void()> onGrantPermission) override;

private:
    const Localizer& m_localizer;
    AccessibilityPermissionPromptEnvironment m_environment;
};

// A frameless window above all others and on every workspace, centred on the pointer's screen, that
// fades in and out. A panel let go while it fades out stays on screen until the fade has finished.
class AccessibilityPermissionPromptPanel final : public AccessibilityPermissionPromptWindowPresenting {
public:
    static constexpr Size size {580, 350};

    AccessibilityPermissionPromptPanel(AppearanceMode appearance, std::function<void()> onCancel,
        std::function<void()> onGrantPermission, const Localizer& localizer,
        AccessibilityPermissionPromptEnvironment environment);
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

    AccessibilityPermissionPromptEnvironment m_environment;
    std::unique_ptr<QWidget> m_window;
    QPointer<QPropertyAnimation> m_fade;
    bool m_isFadingOut = false;
};

}  // namespace lumaro
