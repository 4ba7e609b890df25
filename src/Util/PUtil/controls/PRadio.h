// The radio button. The members of a group stand for the values of one integer, which is bound to the first of them, the head.
// Every member answers for the whole group.
#pragma once

#include "Util/PUtil/controls/Layout.h"

#include <QRadioButton>

#include <memory>

class CPRadio : public QRadioButton, public CPCtrl {
    Q_OBJECT
public:
    static constexpr int NoValue = -1;

    /// Without a head, the button starts a group.
    CPRadio(const QString& text, int value, CPRadio* head = nullptr);
    ~CPRadio() override;

    /// Selects without telling the host or the bound value; NoCtrlId clears. False when that member was selected already.
    bool Select(int id);
    bool SelectValue(int wanted) { return Select(GetIdForValue(wanted)); }
    bool IsSelected(int id) const { return GetSelectedId() == id; }
    int GetSelectedId() const;
    int GetSelectedValue() const;
    QString GetValueText() const { return QString::number(GetSelectedValue()); }
    int GetIdForValue(int wanted) const;
    const QList<CPRadio*>& GetMembers() const;
    /// An id that is no member's means all of them.
    void EnableMember(int id, bool enable);
    void ShowMember(int id, bool show);
    /// The group is invalid while nothing is selected.
    void RequireSelection();
    /// Whether the user has chosen since the program did.
    bool IsModified() const;

    void UpdateControl() override;
    void UpdateValue() override;
    bool IsContentValid() const override;
    void setVisible(bool visible) override;

protected:
    void nextCheckState() override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Group;
    CPRadio* Selected() const;
    QList<CPRadio*> MembersFor(int id) const;
    void Show(const CPRadio* selected);
    void UpdateTabStops();
    void MoveSelection(int step);

    std::shared_ptr<Group> members;
    int value;
};

namespace ui {

/// Makes the members of one group, to be placed freely: `RadioGroup kind(value); Row{kind.Option(A, u"&A", 0), Edit(...)}`.
/// After OnCtrlChanged and OnCtrlCommitted, a click also goes to the host's OnCommand; all three get the member's id.
class RadioGroup {
public:
    RadioGroup() = default;
    explicit RadioGroup(CPCtrlConnector& value) : bound(&value) {}
    /// Without a value, a member stands for its position, from 0.
    WidgetItem<CPRadio> Option(int id, QStringView text, std::optional<int> value = {});

private:
    CPCtrlConnector* bound = nullptr;
    CPRadio* head = nullptr;
};

struct RadioOption {
    int id;
    QStringView text;
    std::optional<int> value = {};
};
/// A whole group in a column or a row.
Item Radios(CPCtrlConnector& value, const QList<RadioOption>& options, Qt::Orientation direction = Qt::Vertical);
Item Radios(const QList<RadioOption>& options, Qt::Orientation direction = Qt::Vertical);

} // namespace ui
