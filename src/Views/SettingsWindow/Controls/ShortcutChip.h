#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace lumaro {

// The keys of one shortcut, with a warning symbol when the shortcut could not be registered. The
// Windows page's chips also sit on a pale yellow plate while refused.
class ShortcutChip final : public QWidget {
    Q_OBJECT
public:
    enum class Style { plain, platedWhenFailed };

    explicit ShortcutChip(Style style, QWidget* parent = nullptr);

    // keys is shown as it is; caption may be empty.
    void setContent(const QString& keys, const QString& caption, bool failed, const QColor& color);
    QString keys() const;
    bool isFailed() const { return m_failed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    bool m_failed = false;
    QLabel* m_warning;
    QLabel* m_keys;
    QLabel* m_caption;
};

}  // namespace lumaro
