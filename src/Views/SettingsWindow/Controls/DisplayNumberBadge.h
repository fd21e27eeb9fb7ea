#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace lumaro {

// The display symbol of a Screens page row, with the screen number on an accent-coloured dot when the
// display has one.
class DisplayNumberBadge final : public QWidget {
    Q_OBJECT
public:
    explicit DisplayNumberBadge(QWidget* parent = nullptr);

    // The number's text, already localized; none for a display without a number.
    void setNumber(const std::optional<QString>& number, const QColor& accent, const QColor& secondary);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_number;
    QColor m_accent;
    QColor m_secondary;
};

}  // namespace lumaro
