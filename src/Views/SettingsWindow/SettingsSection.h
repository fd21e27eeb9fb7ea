#pragma once

#include <QWidget>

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
