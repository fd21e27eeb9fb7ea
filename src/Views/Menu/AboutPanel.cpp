#include "Views/Menu/AboutPanel.h"

#include "Platform/Localizer.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace lumaro {

namespace {

constexpr int iconSize = 64;
// The close, maximize and minimize buttons a title bar may carry, and the room around its text.
constexpr int titleBarButtons = 3;
constexpr int titleBarPadding = 24;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The width a title bar needs for the whole title: the text in bold, as window managers draw it, beside the
// buttons.
int titleBarWidth(const QString& title, const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    const int buttons
        = titleBarButtons * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(title) + buttons + titleBarPadding;
}

}  // namespace

AboutPanel::AboutPanel(
    const Localizer& localizer, const char* channelLabelKey, const QString& versionSummary, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setWindowTitle(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "About Lumaro")));

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/lumaro.svg")).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignCenter);

    QLabel* name = plainLabel(QStringLiteral("Lumaro"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    name->setFont(nameFont);
    // The window manager draws the title in a bar of its own beside its buttons: a panel only as wide as its
    // labels would have the title cut short.
    name->setMinimumWidth(titleBarWidth(windowTitle(), *this));

    QLabel* version
        = plainLabel(localizer.text(QT_TRANSLATE_NOOP("Lumaro", "Version %@"), {versionSummary}), this);
    version->setObjectName(QStringLiteral("aboutVersion"));

    QLabel* credits = plainLabel(QStringLiteral("Lumaro ") + localizer.text(channelLabelKey), this);
    credits->setObjectName(QStringLiteral("aboutCredits"));
    QFont creditsFont = credits->font();
    creditsFont.setPointSizeF(creditsFont.pointSizeF() * 0.85);
    credits->setFont(creditsFont);
    credits->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 20, 32, 20);
    layout->setSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addSpacing(4);
    layout->addWidget(credits);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutPanel::present()
{
    show();
    raise();
    activateWindow();
}

}  // namespace lumaro
