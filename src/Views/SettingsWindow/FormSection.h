#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace lumaro {

// One section of a grouped settings form: a header above a rounded card holding the section's rows.
class FormSection final : public QWidget {
    Q_OBJECT
public:
    explicit FormSection(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Adds a row to the card; rows after the first are set apart by a thin line.
    void addRow(QWidget* row);
    void addRow(QLayout* row);

private:
    void addSeparatorIfNeeded();

    QLabel* m_title;
    QWidget* m_card;
    QVBoxLayout* m_rows;
};

}  // namespace lumaro
