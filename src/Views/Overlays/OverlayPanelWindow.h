#pragma once

#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lumaro {

class AnimationClock;

// The window every overlay panel shows itself in: click-through, never focused, override-redirect and above
// everything, over one whole display. With a compositor it is translucent and fades in and out; without
// one only the view's opaque shape reaches the screen and it appears and goes at once, so the display
// behind never turns black.
class OverlayPanelWindow {
public:
    struct Fades {
        // Zero appears or goes at once.
        std::chrono::milliseconds in;
        std::chrono::milliseconds out;
    };

    // What the window needs to know about the view it shows.
    struct View {
        QWidget* widget = nullptr;
        // The pixels to show when the window cannot be translucent.
        std::function<QRegion()> opaqueShape;
        // Whether the view still wants frame ticks.
        std::function<bool()> isAnimating;
    };

    OverlayPanelWindow(const QString& title, const QRect& rootGeometry, bool translucent, Fades fades,
        std::unique_ptr<AnimationClock> clock);
    ~OverlayPanelWindow();

    OverlayPanelWindow(const OverlayPanelWindow&) = delete;
    OverlayPanelWindow& operator=(const OverlayPanelWindow&) = delete;

    // The parent of the view; it covers the whole window.
    QWidget* widget() const { return m_window.get(); }
    AnimationClock& clock() const { return *m_clock; }
    bool isTranslucent() const { return m_translucent; }

    // Shows the view (a child of widget()); shaped at once when the window cannot be translucent.
    void setView(View view);
    // Names and places a window that is off screen again, for another request; its view follows its size.
    void place(const QString& title, const QRect& rootGeometry);
    QRect rootGeometry() const { return m_window->geometry(); }
    // Gives up the pixels of a window that is off screen; they are made again when it is next shown.
    void releasePixels();
    // Applies the view's opaque shape again after it changed.
    void reshape();

    // Brings the window on screen with its fade-in and starts the clock; a window already on screen and not
    // fading out is only raised, so a redraw in place never flickers. Nothing happens while the view has
    // nothing to show and the window cannot be translucent.
    void show();
    // Takes the window off screen, with or without its fade-out; `onGone` runs once it is gone (at once
    // without a fade, on the event loop's next turn after one).
    void dismiss(bool animated, std::function<void()> onGone = {});

    bool isShown() const;

private:
    void advance();
    void orderOut();
    void finishLater();

    std::unique_ptr<AnimationClock> m_clock;
    std::unique_ptr<QWidget> m_window;
    bool m_translucent;
    Fades m_fades;
    View m_view;
    std::optional<std::chrono::milliseconds> m_fadeOutStart;
    std::function<void()> m_onGone;
};

}  // namespace lumaro
