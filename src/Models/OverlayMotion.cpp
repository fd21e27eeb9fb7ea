/*
 * Computes animation timing: progress turns elapsed time into a linear share, which the easing
 * functions then bend along a Bézier curve.
 */
#include "Models/OverlayMotion.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace lumaro::overlay_motion {

namespace {

QEasingCurve cubicBezier(QPointF control1, QPointF control2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment starts at (0, 0) implicitly and must end at (1, 1).
    curve.addCubicBezierSegment(control1, control2, QPointF(1, 1));
    return curve;
}

}  // namespace

double progress(milliseconds elapsed, milliseconds duration)
{
    // Avoids dividing by zero; an animation without length counts as finished.
    if (duration.count() <= 0)
        return 1;
    // 40 ms of 160 ms gives 0.25; integer division would give 0.
    return std::clamp(double(elapsed.count()) / double(duration.count()), 0.0, 1.0);
}

double easeOut(double progress)
{
    static const QEasingCurve curve = cubicBezier({0, 0}, {0.58, 1});
    return curve.valueForProgress(progress);
}

double easeIn(double progress)
{
    static const QEasingCurve curve = cubicBezier({0.42, 0}, {1, 1});
    return curve.valueForProgress(progress);
}

double easeInOut(double progress)
{
    static const QEasingCurve curve = cubicBezier({0.42, 0}, {0.58, 1});
    return curve.valueForProgress(progress);
}

}  // namespace lumaro::overlay_motion
