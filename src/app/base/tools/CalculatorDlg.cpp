/*
 * Runs a desk calculator in which mouse and keyboard end in the same place: a typed character is
 * turned into a button id, the button is flashed, and Press applies the id to the calculator. The
 * text exists twice, in the line edit and in calculator.display. Edits in the field flow to the
 * calculator through textChanged, and ShowState carries the calculator's text back. The field to
 * fill is found at construction, read in OnInitDialog, and written in OnDestroy if the dialog
 * ended with IdOk.
 */
#include "app/base/tools/CalculatorDlg.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/Num.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// The order matters. The ids from Comma to Add are found by their distance from Comma in
// commandKeys and from Equals in operators, so the three lists must change together. Press takes
// an id without a case of its own for the comma or a digit.
enum Control {
    Readout = 1401,
    ClearAll,
    ClearEntry,
    Sign,
    Percent,
    MemoryClear,
    MemoryRecall,
    MemoryStore,
    MemoryAdd,
    Comma,
    Equals,
    Divide,
    Multiply,
    Subtract,
    Add,
    Transfer,
    Backspace,
    Digit0 = 1450,
};

constexpr int calculatorTemplate = 1400;
constexpr int longestDisplay = 50;
constexpr int flashMs = 100;
constexpr QSize keySize{46, 32};
// In the order of their buttons, from Comma.
constexpr QStringView commandKeys = u",=/*-+";
// Indexed by id - Equals in Press: Multiply is 1413 and Equals 1411, which gives entry 2.
constexpr Calculator::Operator operators[] = {Calculator::Operator::Equals, Calculator::Operator::Divide, Calculator::Operator::Multiply,
                                              Calculator::Operator::Subtract, Calculator::Operator::Add};

// '7' gives 1450 + 7 = 1457, Digit 7. '*' stands at index 3 of commandKeys and gives 1410 + 3 =
// 1413, Multiply. A character without a button gives NoCtrlId.
int ButtonOf(QChar character)
{
    if (character >= u'0' && character <= u'9')
        return Digit0 + character.digitValue();
    if (character == u'%')
        return Percent;
    const auto index = static_cast<int>(commandKeys.indexOf(character));
    return index < 0 ? NoCtrlId : Comma + index;
}

// Narrower than other buttons.
class CalculatorKey : public CPButton {
public:
    using CPButton::CPButton;
    QSize sizeHint() const override { return keySize; }
    QSize minimumSizeHint() const override { return keySize; }
};

ui::Item KeyButton(int id, QStringView text)
{
    auto* key = new CalculatorKey(text.toString());
    // A click leaves the focus in the display, so the user can go on typing.
    key->setFocusPolicy(Qt::NoFocus);
    QObject::connect(key, &QPushButton::clicked, key, [key, id] { key->Host()->OnCommand(id); });
    ui::Item item(key, id);
    item.grows = Qt::Horizontal;
    return item;
}

ui::Item Digit(int digit)
{
    return KeyButton(Digit0 + digit, QString::number(digit));
}

// The grid whose cell is being edited, or else the text field.
QWidget* FindTarget()
{
    QWidget* focused = QApplication::focusWidget();
    if (auto* grid = qobject_cast<CPGrid*>(focused))
        return grid;
    // Without a focus both casts get null and give null, so this return also covers that case, and
    // focused can be dereferenced below.
    if (!dynamic_cast<CPEditCtrl*>(focused))
        return nullptr;
    auto* grid = FindAncestorOfClass<CPGrid>(*focused);
    return grid ? grid : focused;
}

} // namespace

// The display, which turns keys into presses of buttons.
class CCalcEditWnd : public QLineEdit {
public:
    explicit CCalcEditWnd(CCalculatorDlg& dialog) : dialog(dialog)
    {
        constexpr int points = 16;
        QFont large = font();
        large.setPointSize(points);
        setFont(large);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setMaxLength(longestDisplay);
        // Brings insertions and deletions made in the line edit to the calculator, which Press
        // relies on for digits and Backspace.
        connect(this, &QLineEdit::textChanged, this, [&dialog](const QString& text) { dialog.calculator.display = text; });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right)
            dialog.calculator.Edit();
        // Keys without text, such as the arrows, give a null character. It is not printable, so
        // they fall through to the line edit, which moves the caret.
        const QChar character = event->text().isEmpty() ? QChar() : event->text().front();
        // Tested first, since the text of Backspace is a control character that the next branch
        // would give to the line edit.
        if (key == Qt::Key_Backspace)
            Press(Backspace);
        else if (!character.isPrint() || event->modifiers().testFlag(Qt::AltModifier))
            QLineEdit::keyPressEvent(event);
        else if (const int id = ButtonOf(character); id != NoCtrlId)
            Press(id);
        else
            Refuse(character);
    }

private:
    // setDown changes only the look of the button and emits no click, so the command runs once,
    // through dialog.Press.
    void Press(int id)
    {
        auto* button = dialog.GetItem<QPushButton>(id);
        button->setDown(true);
        // The button is the timer's context: if the dialog closes within the 100 ms, the call is
        // dropped and no deleted button is touched.
        QTimer::singleShot(flashMs, button, [button] { button->setDown(false); });
        dialog.Press(id);
    }

    // A character without a button still reaches the calculator, and ShowState then shows whatever
    // state that left.
    void Refuse(QChar character)
    {
        dialog.calculator.Accept(character);
        dialog.ShowState();
    }

    CCalculatorDlg& dialog;
};

// The target is looked up here because the dialog takes the focus itself once it is shown.
CCalculatorDlg::CCalculatorDlg(QWidget* parent) : CPDialog2(parent), target(FindTarget()) {}

void CCalculatorDlg::Run()
{
    static bool isOpen = false;
    if (isOpen)
        return;
    // Resets the flag when DoModal returns or throws, so the next command can open a calculator
    // again.
    const QScopedValueRollback guard(isOpen, true);
    CCalculatorDlg(QApplication::activeWindow()).DoModal();
}

void CCalculatorDlg::Build()
{
    using namespace ui;
    SetTemplate(calculatorTemplate, u"Räknare");
    SetLayout(Column{Widget(Readout, new CCalcEditWnd(*this)).Into(display),
                     Table{{KeyButton(MemoryClear, u"MC"), KeyButton(ClearAll, u"&C"), KeyButton(ClearEntry, u"C&E"),
                            KeyButton(Backspace, u"<-"), KeyButton(Divide, u"/")},
                           {KeyButton(MemoryRecall, u"M&R"), Digit(7), Digit(8), Digit(9), KeyButton(Multiply, u"*")},
                           {KeyButton(MemoryStore, u"M&S"), Digit(4), Digit(5), Digit(6), KeyButton(Subtract, u"-")},
                           {KeyButton(MemoryAdd, u"&M+"), Digit(1), Digit(2), Digit(3), KeyButton(Add, u"+")},
                           {KeyButton(Percent, u"%"), KeyButton(Sign, u"±"), Digit(0), KeyButton(Comma, u","), KeyButton(Equals, u"=")}},
                     Buttons{Button(Transfer, u"&Överför", [this] { EndDialog(IdOk); }), Cancel()}});
}

void CCalculatorDlg::OnInitDialog()
{
    // Without a number to start from this is a plain calculator: a null target keeps OnDestroy
    // from writing, and the transfer button becomes the one that closes.
    if (!TakeTargetNumber()) {
        target = nullptr;
        SetItemText(Transfer, u"Stäng");
        ShowItem(IdCancel, false);
    }
    ShowState();
}

// Returns false and leaves the calculator untouched when there is no target, the grid's cell does
// not validate, the grid is read-only, or the text does not parse.
bool CCalculatorDlg::TakeTargetNumber()
{
    QString text;
    if (auto* grid = qobject_cast<CPGrid*>(target)) {
        if (!grid->ValidateCurrentCell() || grid->IsReadOnly())
            return false;
        text = grid->GetCurrentText();
    } else if (const auto* edit = dynamic_cast<CPEditCtrl*>(target.data())) {
        text = edit->GetText();
    } else {
        return false;
    }
    if (!CNum6().Parse(text))
        return false;
    // Spaces between groups of digits are dropped, so "1 250" goes in as "1250".
    calculator.display = text.removeIf([](QChar character) { return character.isSpace(); });
    return true;
}

bool CCalculatorDlg::OnCommand(int id)
{
    // Ids below 1402, Readout's among them, and above 1459 are left to the base class.
    if (id < ClearAll || id > Digit0 + 9)
        return CPDialog2::OnCommand(id);
    Press(id);
    return true;
}

void CCalculatorDlg::Press(int id)
{
    switch (id) {
    case ClearAll: calculator.Clear(); break;
    case ClearEntry: calculator.display.clear(); break;
    case Sign: calculator.ChangeSign(); break;
    case Percent: calculator.Percent(); break;
    case MemoryClear: Calculator::ClearMemory(); break;
    case MemoryRecall: calculator.RecallMemory(); break;
    // Storing is clearing followed by adding, hence the fall through.
    case MemoryStore: Calculator::ClearMemory(); [[fallthrough]];
    case MemoryAdd: calculator.AddToMemory(); break;
    case Equals:
    case Divide:
    case Multiply:
    case Subtract:
    case Add: calculator.Apply(operators[id - Equals]); break;
    // The line edit deletes at its caret, and textChanged passes the shorter text on to the
    // calculator.
    case Backspace:
        calculator.Edit();
        display->backspace();
        break;
    default: {
        const QChar character = id == Comma ? QChar(u',') : QChar(u'0' + id - Digit0);
        const bool accepted = calculator.Accept(character);
        // Accept may have changed the calculator's text, so the field must show that text before
        // the character goes in at the caret. Inserting first would let textChanged overwrite the
        // change with the old text plus the character.
        ShowState();
        if (accepted)
            display->insert(character);
    }
    }
    ShowState();
}

void CCalculatorDlg::ShowState()
{
    // setText moves the caret to the end. Skipping it when the texts agree keeps the caret in
    // place after a digit inserted in the middle.
    if (display->text() != calculator.display)
        display->setText(QString(calculator.display));
    display->setFocus();
    EnableItem(MemoryRecall, Calculator::HasMemory());
    // Enter follows the state: it calculates while an operation is pending and transfers when none
    // is.
    GetItem<QPushButton>(calculator.HasPendingOperation() ? Equals : Transfer)->setDefault(true);
}

void CCalculatorDlg::OnEnterKey()
{
    if (qobject_cast<QPushButton*>(focusWidget()))
        CPDialog2::OnEnterKey();
    else
        GetItem<QPushButton>(calculator.HasPendingOperation() ? Equals : Transfer)->click();
}

void CCalculatorDlg::OnDestroy()
{
    CNum6 number;
    // What is no number, such as the "#" of a division by zero, would destroy the field's value.
    if (result() != IdOk || !target || !number.Parse(calculator.display))
        return;
    // A field deleted while the calculator was open has made target null above. What remains is a
    // grid or a CPEditCtrl, as TakeTargetNumber refuses other widgets, so the reference cast below
    // holds. An edit that declines ResumeEditing or QueryInsert keeps its old text.
    if (auto* grid = qobject_cast<CPGrid*>(target)) {
        grid->SetCurrentText(calculator.display);
        grid->ValidateCurrentCell();
    } else if (auto& edit = dynamic_cast<CPEditCtrl&>(*target); edit.ResumeEditing() && edit.QueryInsert()) {
        edit.SetText(calculator.display);
        // As though typed: a field that takes only what the user changed, as an appendix cell does, would keep its old amount.
        if (auto* line = qobject_cast<QLineEdit*>(target))
            line->setModified(true);
        // The host is told after the new text is in place, so its handler does not read the old
        // one.
        edit.UpdateValue();
        edit.Host()->OnCtrlChanged(edit.GetCtrlId());
        edit.Commit();
    }
}
