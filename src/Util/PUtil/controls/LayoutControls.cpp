// The items that are texts, text fields and buttons.
#include "Util/PUtil/controls/Layout.h"

#include "Util/PUtil/controls/InfoTextSupport.h"
#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/PText.h"

namespace ui {
namespace {

constexpr char enterButtonProperty[] = "clickedByEnter";
// Both counts are multiplied by the width of the digit 0 in the widget's own font, so the pixel
// sizes follow the font.
constexpr int paragraphChars = 48;
constexpr int textFieldChars = 26;

// 0: as wide as there is room for.
int UsualWidthOf(TypeId type)
{
    constexpr int integerChars = 7;
    constexpr int dateChars = 11;
    constexpr int orgNoChars = 13;
    constexpr int amountChars = 16;
    if (type == TypeId::Int || type == TypeId::Time)
        return integerChars;
    if (type == TypeId::Date)
        return dateChars;
    if (type == TypeId::OrgNo || type == PersonalNumberType)
        return orgNoChars;
    // The types above are tested first and so keep their own widths, whatever IsNumericEditType
    // says of them.
    return IsNumericEditType(type) ? amountChars : 0;
}

// Shared end of both overloads that take a value: the connector is set first, then the value's
// length limit.
EditItem Bound(EditItem edit, CPCtrlConnector& value)
{
    edit.Ctrl().SetConnector(&value);
    return edit.MaxLength(value.GetMaxLength());
}

void Click(QPushButton& button, const std::function<void()>& onClick)
{
    // The commit can run code that deletes the button. In that case the click ends here, and
    // neither the function nor the host is called.
    const QPointer alive(&button);
    CommitFocusedCtrl();
    if (!alive)
        return;
    if (onClick)
        onClick();
    else if (CtrlHost* host = HostOf(button))
        host->OnCommand(CtrlIdOf(button));
}

} // namespace

WidgetItem<QLabel> Label(QStringView text)
{
    return {NoCtrlId, new CPText(text.toString())};
}

WidgetItem<QLabel> Heading(QStringView text)
{
    const WidgetItem<QLabel> heading = Label(text);
    QFont font = heading.Get().font();
    font.setBold(true);
    heading.Get().setFont(font);
    return heading;
}

WidgetItem<QLabel> Paragraph(QStringView text)
{
    WidgetItem<QLabel> paragraph = Label(text).MinSize(paragraphChars);
    paragraph.Get().setWordWrap(true);
    paragraph.Get().setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Set by hand, as Item::Grows otherwise knows only the widget's size policy. A Row that holds
    // a paragraph then adds no stretch after it.
    paragraph.grows = Qt::Horizontal;
    return paragraph;
}

WidgetItem<QLabel> Note(QStringView text)
{
    const WidgetItem<QLabel> note = Paragraph(text);
    // The cast relies on Label creating a CPText.
    static_cast<CPText&>(note.Get()).MakeInfoBox();
    return note;
}

WidgetItem<QLabel> Info(int id, QStringView key, InfoLook look)
{
    const WidgetItem<QLabel> info = look == InfoLook::Box ? Note({}) : Paragraph({});
    SetInfoKey(info.Get(), key);
    return info.Id(id);
}

CPEditCtrl& EditItem::Ctrl() const
{
    // A cast to a reference: a widget that is no CPEditCtrl throws std::bad_cast.
    return dynamic_cast<CPEditCtrl&>(*widget);
}

EditItem EditItem::Type(TypeId type) const
{
    EditFlags flags = Ctrl().GetEditFlags();
    flags.type = type;
    Ctrl().SetEditFlags(flags);
    const int characters = UsualWidthOf(type);
    return characters > 0 ? Width(characters) : *this;
}

EditItem EditItem::With(EditOptions options) const
{
    EditFlags flags = Ctrl().GetEditFlags();
    // Options are only added; those set earlier stay.
    flags.options |= options;
    Ctrl().SetEditFlags(flags);
    return *this;
}

EditItem EditItem::MaxLength(int length) const
{
    Ctrl().LimitText(qMax(length, 0));
    return *this;
}

EditItem EditItem::ReadOnly(bool readOnly) const
{
    Ctrl().SetReadOnly(readOnly);
    return *this;
}

EditItem Edit(int id, CPCtrlConnector& value)
{
    return Bound(Edit(id, value.GetTypeId()), value);
}

EditItem Edit(int id, TypeId type)
{
    // MinSize must come before Type, whose fixed width replaces the minimum. With digits 7 pixels
    // wide, a date field goes from at least 26 * 7 = 182 to exactly 11 * 7 + 14 = 91.
    return EditItem(id, new CPEdit).MinSize(textFieldChars).Type(type);
}

EditItem MultiLineEdit(int id, CPCtrlConnector& value, int lines)
{
    return Bound(MultiLineEdit(id, lines), value);
}

EditItem MultiLineEdit(int id, int lines)
{
    auto* edit = new CPMultiLineEdit;
    edit->SetVisibleLines(lines);
    return {id, edit};
}

ButtonItem Button(int id, QStringView text, std::function<void()> onClick)
{
    auto* button = new CPButton(text.toString());
    // With the button as context the connection ends when it is destroyed, so the captured pointer
    // does not outlive it.
    QObject::connect(button, &QPushButton::clicked, button, [button, onClick = std::move(onClick)] { Click(*button, onClick); });
    return {id, button};
}

ButtonItem Default(int id, QStringView text, std::function<void()> onClick)
{
    const ButtonItem button = Button(id, text, std::move(onClick));
    button.Get().setDefault(true);
    button.Get().setProperty(enterButtonProperty, true);
    return button;
}

ButtonItem Ok(QStringView text, int id)
{
    const ButtonItem button = Default(id, text);
    // Overwrites the true that Default has just set, unless the id is IdOk. The button stays Qt's
    // default either way, so isDefault() and IsEnterButton can differ.
    button.Get().setProperty(enterButtonProperty, id == IdOk);
    return button;
}

ButtonItem Cancel(QStringView text)
{
    // Having no function, it commits the focused field and then sends IdCancel to the host's
    // OnCommand.
    return Button(IdCancel, text);
}

ButtonItem Help(QStringView text)
{
    return Button(IdHelp, text);
}

bool IsEnterButton(const QWidget& widget)
{
    // A button that never got the property yields an invalid QVariant, which reads as false.
    return widget.property(enterButtonProperty).toBool();
}

} // namespace ui
