#pragma once

#include <QLayout>

#include <vector>

namespace lumaro {

// A row of a title and its controls: side by side, the controls at the trailing end, while both fit at their
// natural widths; else the controls go under the title. The title keeps its one line either way, so a
// narrow window or a long translation never breaks it inside a word. Add the title (a widget) first, then the
// controls (a layout).
class TitledRowLayout final : public QLayout {
public:
    explicit TitledRowLayout(QWidget* parent = nullptr);
    ~TitledRowLayout() override;

    // The row's controls, once its title is in.
    void addLayout(QLayout* controls);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // The title's and the controls' natural sizes; empty while either is missing.
    QSize titleSize() const;
    QSize controlsSize() const;
    bool fitsSideBySide(int innerWidth) const;
    int gap() const;

    std::vector<QLayoutItem*> m_items;
};

}  // namespace lumaro
