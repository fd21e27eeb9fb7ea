#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;

namespace lumaro {

// A row of joined segments of which one is chosen, such as "2 Keys" and "3 Keys". It shows the value
// it is given and hands each pick to its handler; the value shown next is whatever the handler stored.
class SegmentedPicker final : public QWidget {
    Q_OBJECT
public:
    SegmentedPicker(std::vector<int> values, std::function<void(int)> picked, QWidget* parent = nullptr);

    // The segments' titles, in the order of the values; title names the whole picker.
    void setTitles(const QStringList& titles, const QString& title);
    void setValue(int value);
    int value() const;

private:
    std::vector<int> m_values;
    QButtonGroup* m_buttons;
};

}  // namespace lumaro
