#pragma once

#include <QWidget>

namespace lumaro {

class SymbolLabel;

// A warning across the full width: the filled triangle and the text in orange caption type, on a
// pale yellow plate.
class WarningLabel final : public QWidget {
    Q_OBJECT
public:
    explicit WarningLabel(QWidget* parent = nullptr);

    void setContent(const QString& text, const QColor& color);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolLabel* m_label;
};

}  // namespace lumaro
