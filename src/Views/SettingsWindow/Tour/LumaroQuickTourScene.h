#pragma once

#include "Views/SettingsWindow/Tour/LumaroQuickTourStep.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>
#include <vector>

namespace lumaro {

class SceneLanguage;

// Where everything of the tour's illustration sits for one step at one point of its animation: two
// screens side by side with demo windows, the pointer and the App Finder's panel. Positions are in
// points from the scene's top-left corner.
struct QuickTourSceneLayout {
    struct DemoWindow {
        QString imageName;
        QRectF frame;
        double opacity = 1;
        // About the frame's centre.
        double scale = 1;
    };
    struct Pointer {
        QPointF position;
        double ringDiameter;
        double ringOpacity;
    };
    struct AppFinderPanel {
        QPointF center;
        double width;
        // 0: "Terminal" highlighted, 1: "TextEdit" highlighted.
        double selection;
    };

    double monitorWidth;
    double monitorHeight;
    QPointF leftOrigin;
    QPointF rightOrigin;
    QPointF gapPoint;
    // 1 where a screen shows as the active one, 0 where not.
    double screen1Activity;
    double screen2Activity;
    std::vector<DemoWindow> windows;
    // The direction arrow's opacity; none where the step shows no arrow.
    std::optional<double> arrowOpacity;
    std::optional<Pointer> pointer;
    std::optional<AppFinderPanel> appFinderPanel;

    // progress: 0 is the step's start pose, 1 its end pose; values between lie on the way.
    // A scene too small for its margins gets empty screens, never negative sizes.
    static QuickTourSceneLayout of(LumaroQuickTourStep step, double progress, QSizeF size);
};

// The Quick Tour's illustration, drawn from nothing but the step and the pose. A step change can be
// cross-faded: the previous step's layers fade out while the new ones fade in.
class LumaroQuickTourScene final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sceneHeight = 196;

    explicit LumaroQuickTourScene(const SceneLanguage& language, QWidget* parent = nullptr);

    void setPose(LumaroQuickTourStep step, double progress);
    // The step shown before, in its pose at the change, at opacity 1 - fade; fade 1 ends the cross-fade.
    void setPreviousPose(LumaroQuickTourStep step, double progress, double fade);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pose {
        LumaroQuickTourStep step;
        double progress;
    };

    void paintMonitor(QPainter& painter, const QString& label, QPointF origin, QSizeF size, double activity);
    void paintLayers(QPainter& painter, const QuickTourSceneLayout& layout);
    void paintDemoWindow(QPainter& painter, const QuickTourSceneLayout::DemoWindow& window);
    void paintPointer(QPainter& painter, const QuickTourSceneLayout::Pointer& pointer);
    void paintArrow(QPainter& painter, QPointF center, double opacity);
    void paintAppFinderPanel(QPainter& painter, const QuickTourSceneLayout::AppFinderPanel& panel);
    const QImage& demoImage(const QString& name);

    const SceneLanguage& m_language;
    Pose m_pose {LumaroQuickTourStep::jumpCursor, 0};
    std::optional<Pose> m_previousPose;
    double m_fade = 1;
    QHash<QString, QImage> m_images;
};

}  // namespace lumaro
