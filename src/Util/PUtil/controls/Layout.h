// The layout builder: a dialog is a nest of the items below, given to SetLayout. See docs/dialogs.md.
// Any widget is an item through Widget(); a control adds its own item function, in namespace ui, in its own header.
#pragma once

#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/controls/PEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class CPMultiLineEdit;

namespace ui {

/// A widget, a layout or a gap on its way into a dialog. A cheap handle: what it refers to is placed once and then belongs to the dialog.
class Item {
public:
    Item() = default;
    explicit Item(QWidget* widget, int id = NoCtrlId);

    /// The directions in which the item wants spare room.
    Qt::Orientations Grows() const;
    /// Makes the item the whole content of a container.
    void Fill(QWidget& container, QMargins margins = {}) const;

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    QWidget* focusTarget = nullptr; ///< What the access key of the item's label goes to.
    QList<QLabel*> formLabels;      ///< Labels that get one width with those of the forms above and below.
    Qt::Orientations grows;
    int stretch = 0;
    bool sticksToBottom = false;
};

/// Gives a field room for so many characters, and no more.
void SetWidthInChars(QWidget& widget, int characters);
void SetMinimumSizeInChars(QWidget& widget, int characters, int lines);

/// The options that every control has. Derive from it to give a control options of its own, as EditItem does.
template <class Self, class Class>
class ItemOf : public Item {
public:
    ItemOf(int id, Class* control) : Item(control, id) {}

    Class& Get() const { return *static_cast<Class*>(widget); }
    /// Keeps a pointer to the control.
    template <class Base>
    Self Into(Base*& pointer) const
    {
        pointer = &Get();
        return Me();
    }
    Self Id(int id) const { return SetCtrlId(*widget, id), Me(); }
    Self Enabled(bool enabled) const { return widget->setEnabled(enabled), Me(); }
    Self Hidden() const { return widget->hide(), Me(); }
    Self Tip(QStringView text) const { return widget->setToolTip(text.toString()), Me(); }
    Self Width(int characters) const { return SetWidthInChars(*widget, characters), Me(); }
    Self MinSize(int characters, int lines = 0) const { return SetMinimumSizeInChars(*widget, characters, lines), Me(); }

protected:
    Self Me() const { return static_cast<const Self&>(*this); }
};

template <class Class>
struct WidgetItem : ItemOf<WidgetItem<Class>, Class> {
    using ItemOf<WidgetItem, Class>::ItemOf;
};

/// Any widget. The dialog takes it over.
template <class Class>
WidgetItem<Class> Widget(int id, Class* widget)
{
    return {id, widget};
}

// Arrangement. An empty Item{} is passed over, so `shown ? Edit(...) : Item{}` works.

struct Column : Item {
    Column(std::initializer_list<Item> items) : Column(QList<Item>(items)) {}
    explicit Column(const QList<Item>& items);
};

struct Row : Item {
    Row(std::initializer_list<Item> items) : Row(QList<Item>(items)) {}
    explicit Row(const QList<Item>& items);
};

/// Items side by side, as a Row, where the width holds them all at their least widths; in a narrower width, one below the other, each
/// as wide as the width, so that a page with two columns needs no sideways scroll on a small screen.
struct WrappingRow : Item {
    WrappingRow(std::initializer_list<Item> items) : WrappingRow(QList<Item>(items)) {}
    explicit WrappingRow(const QList<Item>& items);
};

/// Labels to the left of their fields. A line without a label takes the whole width. A label is hidden and disabled with its field.
struct Form : Item {
    struct Line {
        Line(QStringView label, Item field) : label(label.toString()), field(std::move(field)) {}
        Line(Item whole) : field(std::move(whole)) {}
        std::optional<QString> label;
        Item field;
    };
    Form(std::initializer_list<Line> lines) : Form(QList<Line>(lines)) {}
    explicit Form(const QList<Line>& lines);
};

/// Items in rows and columns.
struct Table : Item {
    Table(std::initializer_list<QList<Item>> rows);
};

/// The row of buttons at the bottom right. What stands before a Spring stays to the left.
struct Buttons : Item {
    Buttons(std::initializer_list<Item> items) : Buttons(QList<Item>(items)) {}
    explicit Buttons(QList<Item> buttons);
};

/// Whether the layout is that of a Buttons row.
bool IsButtonsRow(const QLayout* layout);

/// Gives the item the spare room of its row or column.
Item Stretch(Item item, int factor = 1);
/// Empty space that takes the spare room.
Item Spring();
Item Indent(const Item& item);
/// A label above its field.
Item Labelled(QStringView label, const Item& field);
WidgetItem<QGroupBox> Group(QStringView title, const Item& content);
/// An unseen container, to show, hide or disable several items by one id.
WidgetItem<QWidget> Panel(int id, const Item& content);
/// Without a caption only the program folds it.
WidgetItem<CPArea> Area(int id, QStringView caption, const Item& content);
WidgetItem<CPArea> QuickHelp(int id, QStringView text);
Item Separator();

// Texts.

/// One line, or as many as it has line breaks.
WidgetItem<QLabel> Label(QStringView text);
WidgetItem<QLabel> Heading(QStringView text);
/// Wraps to the width of the dialog.
WidgetItem<QLabel> Paragraph(QStringView text);
/// A paragraph in a tinted box.
WidgetItem<QLabel> Note(QStringView text);
enum class InfoLook { Box, Plain };
WidgetItem<QLabel> Info(int id, QStringView key, InfoLook look = InfoLook::Box);

// Text fields. A bound field takes its type from the value; numbers and dates get a fitting width.

struct EditItem : ItemOf<EditItem, QWidget> {
    using ItemOf::ItemOf;
    CPEditCtrl& Ctrl() const;
    template <class Class>
    EditItem Into(Class*& pointer) const
    {
        pointer = dynamic_cast<Class*>(widget);
        return *this;
    }
    EditItem Type(TypeId type) const;
    EditItem With(EditOptions options) const;
    EditItem MaxLength(int length) const;
    EditItem ReadOnly(bool readOnly = true) const;
};
EditItem Edit(int id, CPCtrlConnector& value);
EditItem Edit(int id, TypeId type = TypeId::Text);
EditItem MultiLineEdit(int id, CPCtrlConnector& value, int lines = 4);
EditItem MultiLineEdit(int id, int lines = 4);

// Buttons. The focused field commits first. Without a function, the click goes to the host's OnCommand.

using ButtonItem = WidgetItem<QPushButton>;
ButtonItem Button(int id, QStringView text, std::function<void()> onClick = {});
/// The button that Enter clicks.
ButtonItem Default(int id, QStringView text, std::function<void()> onClick = {});
/// Calls EndWithOK. With the id IdOk, so does Enter.
ButtonItem Ok(QStringView text = u"&OK", int id = IdEndWithOk);
ButtonItem Cancel(QStringView text = u"Avbryt");
/// A page of the main window passes "H&jälp", as Alt+H opens the menu "&Hjälp" there.
ButtonItem Help(QStringView text = u"&Hjälp");
bool IsEnterButton(const QWidget& widget);

} // namespace ui
