// The small box that opens when the user types on a column of a grid or list. Every change of its text searches that column.
#pragma once

#include "Util/PUtil/controls/PDialog.h"

#include <QPointer>

class CPEdit;

/// The window that is searched.
class CListSearchBase {
public:
    virtual ~CListSearchBase() = default;
    virtual void BeginSearch() {}
    /// The box was closed with Esc.
    virtual void CancelSearch() {}
    /// The text is never empty.
    virtual void SearchText(int column, const QString& text) = 0;
};

class CListHeaderDlg : public CPDialog {
public:
    /// Opens a box above the screen point `anchor`. It deletes itself when it closes, and gives the focus back.
    /// `parent` is the searched window, so that the box cannot outlive it. A null character leaves the box empty.
    static CListHeaderDlg* Create(QWidget& parent, CListSearchBase& target, int column, QPoint anchor, const QString& title, QChar first);

    void OnCtrlChanged(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    /// The box is a part of the searched window, whose help answers.
    void OnCommandHelp() override;
    bool event(QEvent* event) override;

private:
    CListHeaderDlg(QWidget& parent, CListSearchBase& target, int column, QString title);

    CListSearchBase& target;
    int column;
    QString columnTitle;
    CPEdit* edit = nullptr;
    QPointer<QWidget> focusWindow;
    bool ending = false;
};
