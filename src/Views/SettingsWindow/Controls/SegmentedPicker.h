#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;

namespace lumaro {

// A row of joined segments of which one is chosen, such as "2 Keys" and "3 Keys": radio buttons in a group
// named by the picker's title, the chosen one on the accent colour. It shows the value it is given and hands
// each choice to its handler once, however it was made (click, keyboard or assistive technology); the value
// shown next is whatever the handler stored.
class SegmentedPicker final : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(std::vector<int> values, std::function<void(int)> picked, QWidget* parent = nullptr);

    // The segments' titles, in the order of the values; title names the whole picker.
    void setTitles(const QStringList& titles, const QString& title);
    void setValue(int value);
    int value() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Puts the chosen segment on the accent colour of the current palette and makes it the picker's Tab stop.
    void showChosen();

    std::vector<int> m_values;
    QButtonGroup* m_buttons;
};

}  // namespace lumaro
