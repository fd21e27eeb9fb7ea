#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace lumaro {

// A text with one of our symbols before it, both in one colour: a label with an icon.
class SymbolLabel final : public QWidget {
    Q_OBJECT
public:
    explicit SymbolLabel(QWidget* parent = nullptr);

    void setContent(const QString& symbol, const QString& text, const QColor& color, const QFont& font);
    QString text() const;
    // On by default; a one-line status in a header keeps its line.
    void setWordWrap(bool wrap);

private:
    QLabel* m_symbol;
    QLabel* m_text;
};

}  // namespace lumaro
