#pragma once

// Seam: the time base of panel animations; tests pass a manual clock.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace lumaro {

// The time base of one panel's animations. Views compute their state from the elapsed time, so a test
// can hold time still or step it.
class AnimationClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Time since the last start().
    virtual std::chrono::milliseconds elapsed() const = 0;
    // Counts from zero again and ticks once per frame.
    virtual void start() = 0;
    // Whether frame ticks are wanted; time runs on either way.
    virtual void setTicking(bool ticking) = 0;

signals:
    void ticked();
};

// Ticks at the display's usual frame rate from a precise timer.
class FrameAnimationClock final : public AnimationClock {
    Q_OBJECT
public:
    explicit FrameAnimationClock(QObject* parent = nullptr);

    std::chrono::milliseconds elapsed() const override;
    void start() override;
    void setTicking(bool ticking) override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_frames;
};

}  // namespace lumaro
