// The page tree of the navigation pane: "Min sida", the start page and, while a closing is open, the groups of its pages. Choosing a
// group opens the page last chosen in it, or its front page; "Utskrifter" opens the print centre instead of a page.
#pragma once

#include "app/base/NavigateDlg.h"

#include <QFont>

#include <map>
#include <memory>

class CVallkorNavigateDlg : public CNavigateDlg {
public:
    explicit CVallkorNavigateDlg(QWidget* parent = nullptr);

    /// Rebuilds the tree by the closing's state; the current page stays current where it still exists.
    void BuildTree() override;
    /// Opens the top-level node above the current one and closes the others.
    void ExpandCurrentGroup();

    /// What the widest row of a full tree takes.
    int GetWidestRowWidth();

    int GetDefaultPageViewId() const override { return PageView::MyPage; }
    int GetSectionId() const override { return 0; }
    const CNavigatePath& GetLastOpenedPath() const { return lastOpened; }

protected:
    void OnInitDialog() override;
    bool OpenNodePage(CPTreeNode& node, const CNavigatePath& path) override;
    void OnNodeAdded(CPTreeNode& node, const QList<NavigateItem>& items) override;
    void AfterSelect() override { ExpandCurrentGroup(); }
    bool IsStepStop(const CPTreeNode& node) const override;
    CPTreeNode* GetStepTarget(CPTreeNode& node, TreeStep step) const override;

private:
    /// The path to open for a chosen group node: the one last opened in the group, or the group's front page.
    CNavigatePath GroupTarget(int groupId, const CNavigatePath& chosen) const;
    void AddRows();

    std::shared_ptr<const TreeImages> images;
    std::map<int, CNavigatePath> groupPaths; ///< By group id, for the whole run.
    CNavigatePath lastOpened;
    bool openingNode = false;
    struct {
        QFont font;
        int levelWidth = 0;
        int width = -1;
    } widest; ///< The last width measured, with what it was measured by.
    bool expanding = false;
};
