#include "Views/SettingsWindow/Controls/TitledRowLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lumaro;

namespace titled_row_layout_test {

// A row of a title and two fixed-size controls, without margins.
struct Row {
    Row()
    {
        title->setText(QStringLiteral("作業中のウインドウを最大化"));
        for (QWidget* control : {first, second})
            control->setFixedSize(100, 24);
        auto* controls = new QHBoxLayout;
        controls->setContentsMargins(0, 0, 0, 0);
        controls->setSpacing(8);
        controls->addWidget(first);
        controls->addWidget(second);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(title);
        layout->addLayout(controls);
    }

    // Lays the row out at that width and the height it asks for there.
    void layOut(int width)
    {
        row.resize(width, layout->heightForWidth(width));
        layout->setGeometry(row.rect());
    }

    QWidget row;
    QLabel* title = new QLabel(&row);
    QWidget* first = new QWidget(&row);
    QWidget* second = new QWidget(&row);
    TitledRowLayout* layout = new TitledRowLayout(&row);
};

TEST(TitledRowLayoutTest, PutsTheControlsBesideTheTitleWhileBothFitAndUnderItOtherwise)
{
    Row probe;
    const int title = probe.title->sizeHint().width();
    const int controls = 100 + 8 + 100;
    const struct {
        int width;
        bool sideBySide;
    } cases[] = {
        {title + 8 + controls + 200, true},
        {title + 8 + controls, true},
        {title + 8 + controls - 1, false},
        {std::max(title, controls), false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.width);
        Row row;
        row.layOut(entry.width);
        // The title keeps its one line at its full width, either way.
        EXPECT_GE(row.title->width(), title);
        EXPECT_EQ(row.title->height(), row.title->sizeHint().height());
        // The controls sit at the trailing end.
        EXPECT_EQ(row.second->geometry().right(), entry.width - 1);
        if (entry.sideBySide) {
            EXPECT_EQ(row.first->y() + row.first->height() / 2, row.title->y() + row.title->height() / 2);
            EXPECT_GT(row.first->x(), row.title->x() + title);
        } else {
            EXPECT_GT(row.first->y(), row.title->geometry().bottom());
        }
        // The height the row asks for holds both.
        EXPECT_EQ(row.second->geometry().bottom(), row.row.height() - 1);
    }
    EXPECT_EQ(probe.layout->minimumSize().width(), std::max(title, controls));
}

}  // namespace titled_row_layout_test
