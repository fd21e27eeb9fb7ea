/*
 * Draws two screens with demo windows, a pointer and an app panel for one step of the tour. The
 * setters only store a pose and ask for a repaint; paintEvent then turns each stored pose and the
 * widget's size into a QuickTourSceneLayout and paints from that. The layout is pure arithmetic
 * without widget state, so the same step, progress and size give the same geometry. There is no
 * timer here: movement comes from a caller passing changing progress and fade values.
 */
#include "Views/SettingsWindow/Tour/LumaroQuickTourScene.h"

#include "Views/SettingsWindow/Controls/PageStyle.h"
#include "Views/Shell/NamedImages.h"
#include "Views/Shell/SceneLanguage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumaro {

namespace {

constexpr double sceneMargin = 12;
constexpr double screenGap = 18;
constexpr double screenTop = 10;
constexpr double maximumScreenHeight = 148;
constexpr double panelMaximumWidth = 238;
constexpr double panelPadding = 10;
constexpr double panelSpacing = 7;
constexpr double panelLetterHeight = 30;
constexpr double panelRowHeight = 28;
// Padding above and below, the letter, and two rows with a gap above each: 20 + 30 + 2 * 35 = 120.
// It has to change along with the number of rows paintAppFinderPanel draws.
constexpr double panelHeight = 2 * panelPadding + panelLetterHeight + 2 * (panelSpacing + panelRowHeight);
constexpr double sceneSymbolSize = 16;
// Demo pictures are kept at twice their drawn size so they stay sharp when scaled down.
constexpr double demoImageScale = 2;

// Progress is not clamped: 0 gives from, 1 gives to, and a value outside that range overshoots.
// The overloads below inherit this.
double mix(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

QPointF mix(QPointF from, QPointF to, double progress)
{
    return from + (to - from) * progress;
}

QRectF mix(const QRectF& from, const QRectF& to, double progress)
{
    return QRectF(mix(from.topLeft(), to.topLeft(), progress),
        QSizeF(mix(from.width(), to.width(), progress), mix(from.height(), to.height(), progress)));
}

QColor mix(const QColor& from, const QColor& to, double progress)
{
    return QColor::fromRgbF(float(mix(from.redF(), to.redF(), progress)),
        float(mix(from.greenF(), to.greenF(), progress)), float(mix(from.blueF(), to.blueF(), progress)),
        float(mix(from.alphaF(), to.alphaF(), progress)));
}

// Multiplies the alpha the colour already has, so alpha 0.5 at opacity 0.5 becomes 0.25.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A rounded rectangle's stroke kept inside its bounds.
void strokeInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width)
{
    // A stroke is centred on its path, so moving the path in by half the width puts the outer edge
    // on the bounds. The radius shrinks by the same amount to keep the corners concentric: radius
    // 7 at width 1.5 becomes 6.25.
    const double inset = width / 2;
    painter.strokePath(
        roundedRect(rect.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset)),
        QPen(color, width));
}

// A soft shadow under a rounded rectangle: stacked, widening layers that fade towards the edge.
void paintSoftShadow(
    QPainter& painter, const QRectF& rect, double radius, double blur, const QColor& color, QPointF offset)
{
    constexpr int layers = 8;
    // The layers overlap, so the middle receives all eight and the outer rim only the widest. At
    // blur 8 the spread runs from 4 down to 0.5, and each layer carries 1.6 / 8 = 0.2 of the
    // colour's alpha.
    for (int i = layers; i >= 1; --i) {
        const double spread = blur * 0.5 * i / layers;
        const QRectF layer = rect.translated(offset).adjusted(-spread, -spread, spread, spread);
        painter.fillPath(roundedRect(layer, radius + spread), withOpacity(color, 1.6 / layers));
    }
}

QRectF standardFrame(QPointF origin, double mw, double mh)
{
    // The height is capped by the width as well as by the screen, so a narrow screen gets a lower
    // window, not a tall thin one. For a 200 by 148 screen the width is 136 and the height
    // min(85.84, 89.47) = 85.84.
    const double width = 0.68 * mw;
    return {origin.x() + 0.16 * mw, origin.y() + 0.24 * mh, width, std::min(0.58 * mh, width / 1.52)};
}

}  // namespace

QuickTourSceneLayout QuickTourSceneLayout::of(LumaroQuickTourStep step, double progress, QSizeF size)
{
    QuickTourSceneLayout layout;
    // Both margins and the gap come off before the width is halved: a 442 wide scene gives (442 -
    // 24 - 18) / 2 = 200 per screen.
    const double mw = std::max(0.0, (size.width() - 2 * sceneMargin - screenGap) / 2);
    const double mh = std::max(0.0, std::min(maximumScreenHeight, size.height() - 32));
    layout.monitorWidth = mw;
    layout.monitorHeight = mh;
    layout.leftOrigin = QPointF(sceneMargin, screenTop);
    layout.rightOrigin = QPointF(sceneMargin + mw + screenGap, screenTop);
    layout.gapPoint = QPointF(sceneMargin + mw + screenGap / 2, screenTop + mh / 2);
    const QPointF screen1Center(sceneMargin + mw / 2, screenTop + mh / 2);
    const double rightX = layout.rightOrigin.x();

    // The calculator's width follows from its height, so it keeps its proportions however wide the
    // screen is.
    const double calculatorHeight = 0.66 * mh;
    const QRectF calculatorFrame(
        rightX + 0.58 * mw, screenTop + 0.21 * mh, 0.56 * calculatorHeight, calculatorHeight);
    // The top is fixed at 30 and the height is mh - 34, so a 148 high screen, ending at 158, has
    // this frame end at 144.
    const QRectF rightHalfFrame(rightX + 0.5 * mw, 30, 0.44 * mw, std::max(0.0, mh - 34));
    const QRectF frameOnScreen1 = standardFrame(layout.leftOrigin, mw, mh);
    const QRectF frameOnScreen2 = standardFrame(layout.rightOrigin, mw, mh);
    // The ring widens from 14 to 34 while fading from 0.86 to 0.12, so it spreads out and nearly
    // vanishes as the step runs.
    const auto pointerAt = [&](QPointF position) {
        return Pointer {position, mix(14, 34, progress), mix(0.86, 0.12, progress)};
    };
    const QString textEdit = QStringLiteral("GuideTextEdit");
    const QString calculator = QStringLiteral("GuideCalculator");

    // The two activities have no default value, so every step has to set both. Arrow, pointer and
    // panel stay empty, and so unpainted, unless a case sets them.
    switch (step) {
    case LumaroQuickTourStep::jumpCursor:
        // The activities add up to 1, so the highlight passes between the screens as the pointer
        // travels: at progress 0.25 they are 0.75 and 0.25.
        layout.screen1Activity = 1 - progress;
        layout.screen2Activity = progress;
        layout.windows = {{textEdit, frameOnScreen1}, {calculator, calculatorFrame}};
        layout.arrowOpacity = 1;
        layout.pointer = pointerAt(mix(QPointF(sceneMargin + 0.38 * mw, screenTop + 0.56 * mh),
            QPointF(rightX + 0.66 * mw, screenTop + 0.55 * mh), progress));
        break;
    case LumaroQuickTourStep::findApp:
        layout.screen1Activity = 1;
        layout.screen2Activity = 0;
        // The text window grows and brightens as the panel's selection moves to it, while the
        // calculator stays dimmed.
        layout.windows = {{textEdit, frameOnScreen1, mix(0.52, 1, progress), mix(0.96, 1, progress)},
            {calculator, calculatorFrame, 0.58}};
        // The panel takes 92% of the screen's width up to 238: a 200 wide screen gives 184, a 300
        // wide one 238. Progress doubles as the selection.
        layout.appFinderPanel
            = AppFinderPanel {screen1Center, std::min(0.92 * mw, panelMaximumWidth), progress};
        break;
    case LumaroQuickTourStep::moveWindow: {
        layout.screen1Activity = 0;
        layout.screen2Activity = 1;
        const QRectF frame = mix(frameOnScreen1, frameOnScreen2, progress);
        layout.windows = {{textEdit, frame}};
        layout.arrowOpacity = 1 - progress;
        // Tied to the moving frame, the pointer appears to drag the window across.
        layout.pointer = pointerAt(frame.center() + QPointF(0, 8));
        break;
    }
    case LumaroQuickTourStep::finish: {
        layout.screen1Activity = 0;
        layout.screen2Activity = 1;
        // Starts from the frame moveWindow ends with, so the window does not jump between the two
        // steps.
        const QRectF frame = mix(frameOnScreen2, rightHalfFrame, progress);
        layout.windows = {{textEdit, frame}};
        layout.pointer = pointerAt(frame.center());
        break;
    }
    }
    return layout;
}

LumaroQuickTourScene::LumaroQuickTourScene(const SceneLanguage& language, QWidget* parent)
    : QWidget(parent)
    , m_language(language)
{
    setFixedHeight(sceneHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LumaroQuickTourScene::setPose(LumaroQuickTourStep step, double progress)
{
    m_pose = {step, progress};
    update();
}

void LumaroQuickTourScene::setPreviousPose(LumaroQuickTourStep step, double progress, double fade)
{
    m_previousPose = Pose {step, progress};
    // Fade and 1 - fade are both used as painter opacities, so the value is kept within 0 to 1.
    // The old pose stays until a call brings fade to 1; setPose does not drop it.
    m_fade = std::clamp(fade, 0.0, 1.0);
    if (m_fade >= 1)
        m_previousPose.reset();
    update();
}

void LumaroQuickTourScene::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QRectF bounds = rect();
    const QPainterPath outline = roundedRect(bounds, 8);
    // Shadows and windows may reach past the scene, so everything up to the border is cut to the
    // rounded outline.
    painter.setClipPath(outline);
    painter.fillPath(outline, PageStyle::primary(palette(), 0.035));

    const QuickTourSceneLayout current
        = QuickTourSceneLayout::of(m_pose.step, m_pose.progress, bounds.size());
    std::optional<QuickTourSceneLayout> previous;
    if (m_previousPose)
        previous = QuickTourSceneLayout::of(m_previousPose->step, m_previousPose->progress, bounds.size());
    // Without a previous pose the stored fade is ignored and the current layers are painted in
    // full.
    const double fade = previous ? m_fade : 1;
    const QSizeF screenSize(current.monitorWidth, current.monitorHeight);
    const Localizer& localizer = m_language.localizer();
    // The screens depend only on the size, so both poses share them and they are painted once with
    // a blended activity. Painting them twice at half opacity would make an outline active in both
    // poses dip to about 0.75 midway.
    paintMonitor(painter, localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen 1")), current.leftOrigin,
        screenSize,
        previous ? mix(previous->screen1Activity, current.screen1Activity, fade) : current.screen1Activity);
    paintMonitor(painter, localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Screen 2")), current.rightOrigin,
        screenSize,
        previous ? mix(previous->screen2Activity, current.screen2Activity, fade) : current.screen2Activity);

    if (previous) {
        painter.save();
        painter.setOpacity(1 - fade);
        paintLayers(painter, *previous);
        painter.restore();
    }
    painter.save();
    painter.setOpacity(fade);
    paintLayers(painter, current);
    painter.restore();

    // The border is stroked without the clip, whose edge would otherwise cut into its antialiased
    // outer rim.
    painter.setClipping(false);
    strokeInside(painter, bounds, 8, PageStyle::primary(palette(), 0.1), 0.75);
}

void LumaroQuickTourScene::paintMonitor(
    QPainter& painter, const QString& label, QPointF origin, QSizeF size, double activity)
{
    if (size.isEmpty())
        return;
    const QRectF frame(origin, size);
    const QColor accent = PageStyle::accent(palette());
    painter.fillPath(roundedRect(frame, 7), PageStyle::primary(palette(), 0.035));

    painter.setFont(PageStyle::caption2Font(QFont::Medium));
    painter.setPen(mix(PageStyle::secondaryText(palette()), accent, activity));
    painter.drawText(frame.adjusted(7, 7, -7, -7), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);

    strokeInside(painter, frame, 7,
        mix(PageStyle::primary(palette(), 0.12), withOpacity(accent, 0.72), activity),
        mix(0.75, 1.5, activity));

    // The stand is 34 wide and 3 high, and starts 7 below the screen's bottom edge.
    const QRectF stand(frame.center().x() - 17, frame.bottom() - 3 + 10, 34, 3);
    painter.fillPath(roundedRect(stand, 1.5), PageStyle::primary(palette(), 0.6 * 0.28));
}

void LumaroQuickTourScene::paintLayers(QPainter& painter, const QuickTourSceneLayout& layout)
{
    // The order is the stacking order: windows in list order, then arrow, pointer, and the panel
    // on top.
    for (const auto& window : layout.windows)
        paintDemoWindow(painter, window);
    if (layout.arrowOpacity)
        paintArrow(painter, layout.gapPoint, *layout.arrowOpacity);
    if (layout.pointer)
        paintPointer(painter, *layout.pointer);
    if (layout.appFinderPanel)
        paintAppFinderPanel(painter, *layout.appFinderPanel);
}

const QImage& LumaroQuickTourScene::demoImage(const QString& name)
{
    // The result is stored even when it is a null image, so a missing picture is not looked up
    // again on each paint. The returned reference points into the hash, so use it before another
    // call inserts a picture.
    auto found = m_images.find(name);
    if (found == m_images.end())
        found = m_images.insert(name, NamedImages::image(name, demoImageScale));
    return *found;
}

void LumaroQuickTourScene::paintDemoWindow(QPainter& painter, const QuickTourSceneLayout::DemoWindow& window)
{
    if (window.frame.isEmpty())
        return;
    painter.save();
    // Multiplying keeps the cross-fade's opacity, which setting the window's own value would
    // discard: 0.5 during a fade times 0.58 gives 0.29.
    painter.setOpacity(painter.opacity() * window.opacity);
    const QPointF center = window.frame.center();
    // Moving the centre to the origin, scaling and moving back keeps the window's centre in place.
    painter.translate(center);
    painter.scale(window.scale, window.scale);
    painter.translate(-center);

    const QRectF frame = window.frame;
    paintSoftShadow(painter, frame, 6, 8, QColor(0, 0, 0, 56), QPointF(0, 4));
    const QPainterPath shape = roundedRect(frame, 6);
    const QImage& image = demoImage(window.imageName);
    if (image.isNull()) {
        painter.fillPath(shape, palette().color(QPalette::Base));
    } else {
        // Scaled to fill: the picture's middle, cut to the frame's proportions.
        const double scale = std::max(frame.width() / image.width(), frame.height() / image.height());
        // The larger ratio makes the picture cover the frame. A 400 by 200 picture in a 136 by 86
        // frame has ratios 0.34 and 0.43; at 0.43 about 316 by 200 of it shows, starting about 42
        // from the left.
        const QSizeF visible(frame.width() / scale, frame.height() / scale);
        const QRectF source(
            QPointF((image.width() - visible.width()) / 2, (image.height() - visible.height()) / 2), visible);
        painter.save();
        // Intersecting keeps the scene's outline in force; replacing the clip would let the
        // picture run past it.
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.drawImage(frame, image, source);
        painter.restore();
    }
    strokeInside(painter, frame, 6, QColor(255, 255, 255, 36), 0.75);
    painter.restore();
}

void LumaroQuickTourScene::paintArrow(QPainter& painter, QPointF center, double opacity)
{
    const qreal ratio = devicePixelRatioF();
    const QPixmap arrow = NamedImages::symbol(
        QStringLiteral("arrow.right"), int(sceneSymbolSize), PageStyle::secondaryText(palette()), ratio);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawPixmap(QPointF(center.x() - sceneSymbolSize / 2, center.y() - sceneSymbolSize / 2), arrow);
    painter.restore();
}

void LumaroQuickTourScene::paintPointer(QPainter& painter, const QuickTourSceneLayout::Pointer& pointer)
{
    const QColor accent = PageStyle::accent(palette());
    // The diameter includes the 2 wide pen: 14 gives radius 6, and the stroke's outer edge lies at
    // 7.
    const double radius = (pointer.ringDiameter - 2) / 2;
    painter.setPen(QPen(withOpacity(accent, pointer.ringOpacity), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(pointer.position, radius, radius);

    const qreal ratio = devicePixelRatioF();
    const QPointF topLeft(
        pointer.position.x() - sceneSymbolSize / 2, pointer.position.y() - sceneSymbolSize / 2);
    // A black copy one point lower at 22% serves as the shadow; the opacity is restored before the
    // coloured pointer goes on top.
    painter.save();
    painter.setOpacity(painter.opacity() * 0.22);
    painter.drawPixmap(topLeft + QPointF(0, 1),
        NamedImages::symbol(QStringLiteral("cursorarrow"), int(sceneSymbolSize), Qt::black, ratio));
    painter.restore();
    painter.drawPixmap(
        topLeft, NamedImages::symbol(QStringLiteral("cursorarrow"), int(sceneSymbolSize), accent, ratio));
}

void LumaroQuickTourScene::paintAppFinderPanel(
    QPainter& painter, const QuickTourSceneLayout::AppFinderPanel& panel)
{
    const QRectF frame(
        panel.center.x() - panel.width / 2, panel.center.y() - panelHeight / 2, panel.width, panelHeight);
    // Lightness runs from 0 to 255, so a window colour in the darker half selects the dark panel.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    paintSoftShadow(painter, frame, 8, 12, QColor(0, 0, 0, 64), QPointF(0, 5));
    const QPainterPath shape = roundedRect(frame, 8);
    painter.fillPath(shape, dark ? QColor(50, 50, 54, 248) : QColor(250, 250, 252, 245));
    strokeInside(painter, frame, 8, QColor(255, 255, 255, 41), 0.75);

    const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
    QFont letterFont = PageStyle::bodyFont(QFont::Medium);
    letterFont.setPixelSize(25);
    painter.setFont(letterFont);
    painter.setPen(text);
    const QRectF letter(frame.left(), frame.top() + panelPadding, frame.width(), panelLetterHeight);
    painter.drawText(letter, Qt::AlignCenter, m_language.localizer().text(QT_TRANSLATE_NOOP("Lumaro", "T")));

    const QColor accent = PageStyle::accent(palette());
    // The two selected values add up to 1, so the highlight fades from one row to the other:
    // selection 0.25 gives 0.75 and 0.25.
    const struct {
        const char* title;
        const char* symbol;
        double selected;
    } rows[] = {{"Terminal", "terminal", 1 - panel.selection}, {"TextEdit", "doc.text", panel.selection}};
    double y = letter.bottom() + panelSpacing;
    const qreal ratio = devicePixelRatioF();
    for (const auto& row : rows) {
        const QRectF rowFrame(
            frame.left() + panelPadding, y, frame.width() - 2 * panelPadding, panelRowHeight);
        painter.fillPath(roundedRect(rowFrame, 6), withOpacity(accent, row.selected));
        // The text turns white in step with the accent fill behind it, so it stays distinct from
        // the highlight.
        const QColor foreground = mix(text, QColor(Qt::white), row.selected);
        const QPixmap symbol = NamedImages::symbol(QString::fromLatin1(row.symbol), 14, foreground, ratio);
        // The 14 wide symbol sits centred in an 18 wide slot, hence the extra 2 after the padding
        // of 9. The title starts past the slot and a gap of 8, at 35.
        painter.drawPixmap(QPointF(rowFrame.left() + 9 + 2, rowFrame.center().y() - 7), symbol);
        painter.setFont(PageStyle::captionFont(QFont::Medium));
        painter.setPen(foreground);
        painter.drawText(rowFrame.adjusted(9 + 18 + 8, 0, -9, 0),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromLatin1(row.title));
        y += panelRowHeight + panelSpacing;
    }
}

}  // namespace lumaro
