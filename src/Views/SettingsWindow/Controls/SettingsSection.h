#pragma once

#include <QWidget>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace lumaro {

// One section of a settings page in the grouped style: a header above a rounded box whose rows are
// parted by hairlines. Pages stack these in their scroll area.
class SettingsSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSection(QWidget* parent = nullptr);

    // Stacks the sections in the page, top down, in a scroll area over the window's background: a section
    // keeps its full height and the page scrolls instead of squeezing it. Answers the scrolled content.
    static QWidget* stackInPage(QWidget* page, std::initializer_list<SettingsSection*> sections);

    void setTitle(const QString& title);
    // A widget shown at the trailing end of the header, such as a status; the section owns it.
    void setHeaderAccessory(QWidget* accessory);
    // The row goes to the end of the box; the box owns it from then on.
    void addRow(QWidget* row);
    // A row laid out by the layout, in a plain widget of its own.
    void addRow(QLayout* row);

private:
    QLabel* m_title;
    QHBoxLayout* m_header;
    QWidget* m_box;
    QVBoxLayout* m_rows;
};

}  // namespace lumaro
