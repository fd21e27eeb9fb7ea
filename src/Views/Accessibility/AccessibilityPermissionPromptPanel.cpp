/*
 * Builds and shows a frameless card that asks for the Accessibility permission and reports the
 * answer through a cancel or a grant callback. The factory passes its environments to each panel;
 * the panel owns the top-level window, and the view inside it paints the card and turns clicks and
 * keys into the callbacks. Showing places the window, makes it transparent, requests the keyboard
 * and fades it in, while the view plays a scaling entrance the first time. Window fades share one
 * animation pointer, so a new fade stops the one before it.
 */
#include "Views/Accessibility/AccessibilityPermissionPromptPanel.h"

#include "Models/OverlayMotion.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>

namespace lumaro {

namespace {

constexpr int fadeInMilliseconds = 160;
constexpr int fadeOutMilliseconds = 140;
constexpr double cornerRadius = 8;

QEasingCurve timingCurve(double (*curve)(double))
{
    QEasingCurve easing;
    easing.setCustomType(curve);
    return easing;
}

struct PromptColors {
    QColor card;
    QColor primary;
    QColor secondary;
    QColor button;
    QColor buttonBorder;
    QColor accent;
};

PromptColors colorsFor(ColorScheme scheme)
{
    if (scheme == ColorScheme::dark)
        return {QColor(38, 38, 40, 240), QColor(255, 255, 255), QColor(255, 255, 255, 150),
            QColor(255, 255, 255, 36), QColor(255, 255, 255, 40), QColor(10, 132, 255)};
    return {QColor(246, 246, 246, 240), QColor(0, 0, 0), QColor(0, 0, 0, 135), QColor(255, 255, 255),
        QColor(0, 0, 0, 40), QColor(0, 122, 255)};
}

// Qt style sheets accept an alpha of 0 to 255, unlike the 0 to 1 of web CSS: the light secondary
// colour becomes "rgba(0, 0, 0, 135)".
QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QPainterPath cardPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, cornerRadius, cornerRadius);
    return path;
}

// Draws a widget scaled about its centre and faded, for the prompt's entrance.
class EntranceEffect final : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setProgress(double progress)
    {
        m_progress = progress;
        // Requests a redraw; storing the progress alone would leave the last frame on screen.
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        // The pixmap is measured in device pixels, so its size is converted first: at a ratio of 2
        // the 580 by 350 view arrives as 1160 by 700, yet its centre is 290, 175 from the offset.
        const QPointF centre = QRectF(offset, pixmap.deviceIndependentSize()).center();
        // Grows from 0.96 to 1.0 with the progress: halfway the scale is 0.98, which draws the 580
        // wide card about 568 wide.
        const double scale = 0.96 + 0.04 * m_progress;
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(m_progress);
        // Points pass through these calls in reverse: the centre moves to the origin, is scaled
        // there and moves back, so the card grows around its middle.
        painter->translate(centre);
        painter->scale(scale, scale);
        painter->translate(-centre);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    double m_progress = 0;
};

}  // namespace

// The prompt's content: icon, heading, explanation and the two buttons on a rounded card. Escape acts as
// Cancel and Return as Grant Permission.
class AccessibilityPermissionPromptView final : public QWidget {
public:
    // An appearance without a scheme of its own takes the system's at this moment. The colours are
    // then fixed, because the labels and buttons below bake them into their style sheets, so
    // m_colors must be set before those are built.
    AccessibilityPermissionPromptView(AppearanceMode appearance, std::function<void()> onCancel,
        std::function<void()> onGrantPermission, const PanelEnvironment& environment, QWidget* parent)
        : QWidget(parent)
        , m_colors(colorsFor(colorScheme(appearance).value_or(environment.systemColorScheme())))
        , m_onCancel(std::move(onCancel))
        , m_onGrantPermission(std::move(onGrantPermission))
        , m_reducesMotion(environment.reducesMotion)
    {
        // Without a focus policy that accepts the keyboard, the view could miss the keys that
        // keyPressEvent handles.
        setFocusPolicy(Qt::StrongFocus);

        auto* icon = new QLabel(this);
        icon->setFixedSize(62, 62);
        // An icon theme may supply only a smaller pixmap than asked for; scaling makes it fill the
        // label.
        icon->setScaledContents(true);
        icon->setPixmap(QApplication::windowIcon().pixmap(62, 62));

        const Localizer& localizer = environment.localizer;
        auto* heading = textLabel(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Permission Required")), 17,
            QFont::DemiBold, m_colors.primary);
        // Written in English for every language.
        auto* explanation = textLabel(
            QStringLiteral(
                "Lumaro Direct needs Accessibility permission to move windows and focus their controls."),
            15, QFont::Normal, m_colors.secondary);
        explanation->setWordWrap(true);

        auto* cancel = button(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Cancel")), false);
        auto* grant = button(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Grant Permission")), true);
        connect(cancel, &QPushButton::clicked, this, [this] { m_onCancel(); });
        connect(grant, &QPushButton::clicked, this, [this] { m_onGrantPermission(); });

        auto* texts = new QVBoxLayout;
        texts->setSpacing(8);
        texts->addWidget(heading);
        texts->addWidget(explanation);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(14);
        buttons->addWidget(cancel);
        buttons->addWidget(grant);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(34, 34, 34, 34);
        layout->setSpacing(20);
        // This stretch and the one at the end share the spare height, which centres the content in
        // the fixed-size window.
        layout->addStretch();
        layout->addWidget(icon, 0, Qt::AlignHCenter);
        layout->addLayout(texts);
        layout->addLayout(buttons);
        layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The border is stroked inside the card's edge.
        const QPainterPath card = cardPath(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4));
        painter.fillPath(card, m_colors.card);
        // A faint wash of the text colour lightens the dark card and darkens the light one
        // slightly.
        painter.fillPath(card, withAlpha(m_colors.primary, 0.035));
        // A pen 0.8 wide reaches 0.4 to each side of the path, which matches the inset above, so
        // the outer half of the border is not clipped.
        painter.strokePath(card, QPen(withAlpha(m_colors.primary, 0.2), 0.8));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Escape: m_onCancel(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: m_onGrantPermission(); break;
        // The base class leaves the event unaccepted, so other keys can travel on to the parent.
        default: QWidget::keyPressEvent(event);
        }
    }

    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // exchange sets the flag on the first show even when motion is reduced, so the entrance
        // has its one chance then and later shows only fade the window.
        if (std::exchange(m_hasBeenShown, true) || m_reducesMotion())
            return;
        auto* effect = new EntranceEffect(this);
        // The view takes ownership of the effect. Clearing it at the end deletes it, and the
        // progress connection goes with it because the effect is its context.
        setGraphicsEffect(effect);
        auto* entrance = new QVariantAnimation(this);
        entrance->setStartValue(0.0);
        entrance->setEndValue(1.0);
        entrance->setDuration(fadeInMilliseconds);
        entrance->setEasingCurve(timingCurve(overlay_motion::easeOut));
        connect(entrance, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& value) { effect->setProgress(value.toDouble()); });
        // Drawn directly again once in place, so the texts stay sharp.
        connect(entrance, &QVariantAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
        entrance->start(QAbstractAnimation::DeleteWhenStopped);
    }

private:
    QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color)
    {
        auto* label = new QLabel(text, this);
        // Keeps the label from interpreting a text as markup if it happens to look like rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(css(color)));
        return label;
    }

    QPushButton* button(const QString& title, bool prominent)
    {
        auto* button = new QPushButton(title, this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setCursor(Qt::PointingHandCursor);
        const QColor fill = prominent ? m_colors.accent : m_colors.button;
        const QColor text = prominent ? QColor(Qt::white) : m_colors.primary;
        const QColor border = prominent ? m_colors.accent : m_colors.buttonBorder;
        // The pressed fill is the same colour at 100/115 of its brightness, about 87 percent, so
        // it follows either scheme without a colour of its own.
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                             " border-radius: 7px; min-height: 30px; padding: 0 14px;"
                                             " font-size: 14px; }"
                                             "QPushButton:pressed { background: %4; }")
                                  .arg(css(fill), css(text), css(border), css(fill.darker(115))));
        return button;
    }

    PromptColors m_colors;
    std::function<void()> m_onCancel;
    std::function<void()> m_onGrantPermission;
    // Kept as a function so that the setting is asked when the view is shown, not when it is
    // built.
    std::function<bool()> m_reducesMotion;
    bool m_hasBeenShown = false;
};

QtAccessibilityPermissionPromptWindowFactory::QtAccessibilityPermissionPromptWindowFactory(
    PanelEnvironment panels, AccessibilityPermissionPromptEnvironment prompt, X11ApplicationWindows& windows)
    : m_panels(std::move(panels))
    , m_prompt(std::move(prompt))
    , m_windows(windows)
{
}

std::unique_ptr<AccessibilityPermissionPromptWindowPresenting>
QtAccessibilityPermissionPromptWindowFactory::makeWindow(
    AppearanceMode appearance, std::function<void()> onCancel, std::function<void()> onGrantPermission)
{
    // The environments are copied, since the factory needs them again for its next panel; only the
    // callbacks are handed over.
    return std::make_unique<AccessibilityPermissionPromptPanel>(
        appearance, std::move(onCancel), std::move(onGrantPermission), m_panels, m_prompt, m_windows);
}

AccessibilityPermissionPromptPanel::AccessibilityPermissionPromptPanel(AppearanceMode appearance,
    std::function<void()> onCancel, std::function<void()> onGrantPermission, PanelEnvironment panels,
    AccessibilityPermissionPromptEnvironment prompt, X11ApplicationWindows& windows)
    : m_panels(std::move(panels))
    , m_prompt(std::move(prompt))
    , m_windows(windows)
    , m_window(
          std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint))
{
    m_window->setWindowTitle(QStringLiteral("Lumaro Accessibility Permission Required"));
    // The rounded card leaves the corners uncovered and is itself slightly see-through, so the
    // window must not fill its own background.
    m_window->setAttribute(Qt::WA_TranslucentBackground);
    m_window->setFixedSize(int(size.width), int(size.height));
    // The view belongs to m_window, which deletes it. It gets m_panels because the parameter has
    // already been moved from.
    auto* view = new AccessibilityPermissionPromptView(
        appearance, std::move(onCancel), std::move(onGrantPermission), m_panels, m_window.get());
    view->setGeometry(m_window->rect());
    // Focus given to the window is passed to the view, where the Escape and Return keys are
    // handled.
    m_window->setFocusProxy(view);
    // winId creates the native window if there is none yet, so the X11 request has a window to
    // name before the first show.
    m_windows.keepOnEveryWorkspace(xcb_window_t(m_window->winId()));
}

AccessibilityPermissionPromptPanel::~AccessibilityPermissionPromptPanel()
{
    // Ownership is released so that the window goes through deleteLater: a panel may be let go
    // from within a button or key callback, while the view's own event code is still running.
    QWidget* window = m_window.release();
    if (m_isFadingOut && m_fade) {
        // The animation is a child of the window and keeps running without the panel. The hiding
        // connected in fade() comes first, as slots run in the order they were connected.
        QObject::connect(m_fade, &QAbstractAnimation::finished, window, &QObject::deleteLater);
        return;
    }
    window->hide();
    window->deleteLater();
}

void AccessibilityPermissionPromptPanel::show()
{
    positionOnCursorScreen();
    // Without a compositor the transparent corners cannot blend with the desktop, so they are cut
    // off by a mask. The choice is made on each show, and an earlier mask has to be cleared when
    // compositing has come back.
    if (m_panels.isCompositing())
        m_window->clearMask();
    else
        m_window->setMask(QRegion(cardPath(m_window->rect()).toFillPolygon().toPolygon()));
    // Set before the window appears, so that it does not flash at full opacity, and as the value
    // from which the fade in starts.
    m_window->setWindowOpacity(0);
    m_window->show();
    m_window->raise();
    // Stamped with the user's own time, so a window manager that prevents focus stealing still gives the
    // prompt the keyboard; the toolkit's own request (its latest event time) only where that cannot be sent.
    const auto userTime = m_prompt.userTime ? m_prompt.userTime() : std::nullopt;
    if (!userTime || !m_windows.activate(xcb_window_t(m_window->winId()), *userTime))
        m_window->activateWindow();
    m_window->setFocus();
    fade(Fade::in);
}

void AccessibilityPermissionPromptPanel::dismiss(bool animated)
{
    if (animated) {
        fade(Fade::out);
        return;
    }
    if (m_fade)
        m_fade->stop();
    // Hidden first, so the return to full opacity is not seen.
    m_window->hide();
    m_window->setWindowOpacity(1);
}

void AccessibilityPermissionPromptPanel::positionOnCursorScreen()
{
    const auto origin = originOnCursorScreen(m_prompt.pointerLocation(), m_prompt.displays());
    // With neither a display under the pointer nor a main one, the window stays where it is and is
    // still shown.
    if (!origin)
        return;
    // Only the corner is used, as the size of the window is fixed.
    if (const auto geometry = m_panels.rootGeometry(Rect(*origin, size)))
        m_window->move(geometry->topLeft());
}

std::optional<Point> AccessibilityPermissionPromptPanel::originOnCursorScreen(
    Point pointer, const std::vector<DisplayInfo>& displays)
{
    auto screen = displayContaining(displays, pointer);
    if (!screen) {
        const auto main = std::find_if(
            displays.begin(), displays.end(), [](const DisplayInfo& display) { return display.isMain; });
        if (main == displays.end())
            return std::nullopt;
        screen = *main;
    }
    // Half the panel is 290 by 175: on a 1920 by 1080 display whose frame starts at 1920, 0 the
    // middle is 2880, 540 and the origin becomes 2590, 365.
    return Point {screen->frame.midX() - size.width / 2, screen->frame.midY() - size.height / 2};
}

void AccessibilityPermissionPromptPanel::fade(Fade direction)
{
    // Stopping a fade before its end emits no finished signal, so a fade out that is interrupted
    // by show() does not hide the window afterwards. The pointer is null once an earlier animation
    // has deleted itself.
    if (m_fade)
        m_fade->stop();
    // The destructor reads this together with m_fade to decide whether the window may finish
    // fading on its own.
    m_isFadingOut = direction == Fade::out;
    // No start value is set, so the fade begins at the current opacity: a dismissal that
    // interrupts the entrance at 0.4 goes from 0.4 to 0 without a jump.
    m_fade = new QPropertyAnimation(m_window.get(), "windowOpacity", m_window.get());
    m_fade->setEndValue(m_isFadingOut ? 0.0 : 1.0);
    m_fade->setDuration(m_isFadingOut ? fadeOutMilliseconds : fadeInMilliseconds);
    m_fade->setEasingCurve(timingCurve(m_isFadingOut ? overlay_motion::easeIn : overlay_motion::easeOut));
    if (m_isFadingOut) {
        // Reaches only the window, which outlives a panel let go during the fade.
        QObject::connect(m_fade, &QAbstractAnimation::finished, m_window.get(), [window = m_window.get()] {
            window->hide();
            window->setWindowOpacity(1);
        });
    }
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace lumaro
