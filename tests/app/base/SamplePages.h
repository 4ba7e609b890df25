// Pages that do as a test tells them.
#pragma once

#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "app/base/fixtures/TestFrame.h"
#include "support/ScriptedUser.h"

// Lets a test steer a page and read back what happened to it: error, saveResult and mayCreate are
// set beforehand, and created, refreshes and sought are read afterwards. TabbedDialog holds two
// such pages as tabs of one dialog, while FrameWithPages registers them in a frame's views, one of
// them on CVallkorBaseDialog so that the same page runs over another base.
template <class Base = CBaseDialog2>
struct NamePage : Base {
    enum Control { Name = 100, Town };

    NamePage()
    {
        // Both lambdas go through this, so a mayCreate changed after construction still counts.
        this->commands.Add(
            Cmd::New, [this] { ++created; }, [this] { return mayCreate; });
    }

    void Build() override
    {
        using namespace ui;
        this->SetTemplate(116, u"Grunduppgifter");
        this->SetLayout(Column{Form{{u"Na&mn:", Edit(Name, name)}, {u"O&rt:", Edit(Town, town)}}, Spring()});
    }
    SaveResult SaveChanges() override
    {
        this->Checks().ClearChecksAndMarks();
        // The mark and the result are independent: with error alone the save still returns Saved,
        // so a refused save needs saveResult set too.
        if (!error.isEmpty())
            this->Checks().AddErrorForControl(Town, error);
        return saveResult;
    }
    void RefreshData() override
    {
        ++refreshes;
        Frame().pages.BroadcastRefresh();
    }
    HeaderButtons GetHeaderButtons() const override { return {{Cmd::New, "b_lC_BTNNEWVALLKOR:&Ny\nNytt konto"}, {SearchFieldId}}; }
    void OnSearchChosen(int number, const QString&) override { sought = number; }

    CDString name;
    CDString town;
    QString error;
    SaveResult saveResult = SaveResult::Saved;
    bool mayCreate = true;
    int created = 0;
    int refreshes = 0;
    int sought = 0;
};

using PlainPage = NamePage<>;

struct TabbedDialog : CBaseDialog2 {
    TabbedDialog()
    {
        second.SetPageTitle({.title = "&Ett;&Två"}, 1);
        AddPage(first);
        AddPage(second);
    }
    void Build() override
    {
        SetTemplate(932, u"Flikar");
        SetLayout(ui::Column{PageArea(), ui::Buttons{ui::Ok(), ui::Cancel()}});
    }

    // As members, the pages are destroyed before the dialog's base part.
    PlainPage first;
    PlainPage second;
};

/// Two pages in one view, and a third in another.
struct FrameWithPages : TestFrame {
    FrameWithPages()
    {
        pages.AddPage<PlainPage>(Page::BasicData, PageView::Start, "Förstasida");
        pages.AddPage<NamePage<CVallkorBaseDialog>>(Page::Accounts, PageView::Start);
        pages.AddPage<PlainPage>(Page::AccountSummary, PageView::Closing);
    }
    // Gives -1 while no dialog view is active.
    int ShownPage() const { return GetActiveDialogView() ? GetActiveDialogView()->GetPath().GetLastId() : -1; }
};
