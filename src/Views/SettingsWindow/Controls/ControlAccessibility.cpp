/*
 * Gives assistive technologies their view of two custom controls through a factory registered with
 * Qt. Qt passes the factory a class name and the object, and gets back a combo box interface, a
 * plain grouping or null. The combo box interface keeps no copy of the picker's state: its name,
 * value, text and expanded state are read from the widget at each call, and its action opens the
 * picker's own pop-up.
 */
#include "Views/SettingsWindow/Controls/ControlAccessibility.h"

#include "Views/SettingsWindow/Controls/PopUpPicker.h"
#include "Views/SettingsWindow/Controls/SegmentedPicker.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace lumaro {

namespace {

// A pop-up picker: a read-only combo box whose name says what it picks and whose text is the shown item.
// Its one child is the pop-up's list, as with Qt's own combo boxes.
class PopUpPickerAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PopUpPickerAccessible(PopUpPicker* picker)
        : QAccessibleWidget(picker, QAccessible::ComboBox)
    {
    }

    // The base class does not offer the text interface, so without this cast clients could not
    // find the text methods below.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return shown();
        const QString text = QAccessibleWidget::text(kind);
        // Unnamed, it is read by what it shows, as before.
        return kind == QAccessible::Name && text.isEmpty() ? shown() : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const bool open = picker()->view()->isVisible();
        state.expandable = true;
        state.expanded = open;
        state.collapsed = !open;
        state.readOnly = true;
        return state;
    }

    // Must agree with child() and indexOfChild(), which know index 0 alone.
    int childCount() const override { return 1; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(picker()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == picker()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return picker()->isEnabled() ? QStringList {showMenuAction(), pressAction()} : QStringList();
    }

    void doAction(const QString& action) override
    {
        // Checked again here, since a request can arrive after the picker was disabled or name an
        // action it does not offer.
        if (picker()->isEnabled() && (action == showMenuAction() || action == pressAction()))
            picker()->showPopup();
    }

    // The shown item as read-only text, with nothing selected and the caret at its start.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        // The end is exclusive, so 2 and 5 give three characters; a negative end gives the rest of
        // the text.
        return shown().mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The cast holds because controlInterface() creates this class only for objects matched as
    // PopUpPicker.
    PopUpPicker* picker() const { return static_cast<PopUpPicker*>(widget()); }
    QString shown() const { return picker()->currentText(); }
};

QAccessibleInterface* controlInterface(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first and then its base classes', so a subclass is
    // matched as well. Null leaves the object to other factories and Qt's own interfaces.
    if (className == QLatin1String(PopUpPicker::staticMetaObject.className()))
        return new PopUpPickerAccessible(static_cast<PopUpPicker*>(object));
    if (className == QLatin1String(SegmentedPicker::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void ControlAccessibility::install()
{
    QAccessible::installFactory(controlInterface);
}

}  // namespace lumaro
