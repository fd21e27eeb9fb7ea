#include "Views/Menu/AboutPanel.h"

#include "Platform/Localizer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

using namespace lumaro;

// In every language the panel is wide enough for its whole title in a title bar beside the window manager's
// buttons, and no label is narrower than its text.
TEST(AboutPanelTest, TheTitleAndEveryLineFitInEveryLanguage)
{
    for (const char* locale : {"en_US", "ja_JP", "ko_KR", "zh_CN", "zh_TW"}) {
        SCOPED_TRACE(locale);
        const Localizer localizer {QLocale(QString::fromLatin1(locale))};
        AboutPanel panel(localizer, "Direct Version", QStringLiteral("1.4.2 (1402)"));
        panel.show();
        QApplication::processEvents();

        QFont titleFont = panel.font();
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(panel.windowTitle());
        EXPECT_GE(panel.width(), title + 3 * panel.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 24);
        for (const char* name : {"aboutVersion", "aboutCredits"}) {
            const auto* label = panel.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            EXPECT_FALSE(label->text().isEmpty()) << name;
        }
        EXPECT_TRUE(
            panel.findChild<QLabel*>(QStringLiteral("aboutVersion"))->text().contains(u"1.4.2 (1402)"));
    }
}
