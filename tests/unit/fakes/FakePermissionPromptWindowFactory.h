#pragma once

#include "Services/Accessibility/AccessibilityPermissionPromptController.h"

#include <QStringList>

#include <vector>

namespace lumaro {

// Makes panels that write what happens to them into a shared log ("show 1", "dismiss 1 animated") and keeps
// every panel's buttons, so a test can press them, also on a panel the controller has forgotten.
class FakePermissionPromptWindowFactory final : public AccessibilityPermissionPromptWindowBuilding {
public:
    struct Buttons {
        std::function<void()> cancel;
        std::function<void()> grantPermission;
    };

    explicit FakePermissionPromptWindowFactory(QStringList& log, std::vector<Buttons>& buttons)
        : m_log(log)
        , m_buttons(buttons)
    {
    }

    std::unique_ptr<AccessibilityPermissionPromptWindowPresenting> makeWindow(AppearanceMode appearance,
        std::function<void()> onCancel, std::function<void()> onGrantPermission) override
    {
        m_buttons.push_back({std::move(onCancel), std::move(onGrantPermission)});
        const int number = int(m_buttons.size());
        m_log << QStringLiteral("make %1 %2").arg(number).arg(rawValue(appearance));
        return std::make_unique<Window>(m_log, number);
    }

private:
    class Window final : public AccessibilityPermissionPromptWindowPresenting {
    public:
        Window(QStringList& log, int number)
            : m_log(log)
            , m_number(number)
        {
        }

        void show() override { m_log << QStringLiteral("show %1").arg(m_number); }
        void dismiss(bool animated) override
        {
            m_log << QStringLiteral("dismiss %1 %2").arg(m_number).arg(animated ? "animated" : "at once");
        }

    private:
        QStringList& m_log;
        int m_number;
    };

    QStringList& m_log;
    std::vector<Buttons>& m_buttons;
};

}  // namespace lumaro
