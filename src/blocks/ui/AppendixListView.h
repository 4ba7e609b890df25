// The page view of the appendix list, with the header buttons that it shares with the appendix windows. Coming back to the list from
// an appendix window reopens the latest appendix, unless the user asked for the list itself.
#pragma once

#include "app/base/views/DialogView.h"

class FrameServices;

inline constexpr int SelectionRecentButton = 33125;
inline constexpr int ProposeTransactionCommand = 45002;

enum class AppendixHeader { List, View };

/// The buttons of the list page and of an appendix window; they differ in the caption of the list button.
HeaderButtons AppendixHeaderButtons(AppendixHeader header);

class CBilageListDialogView : public CDialogView {
public:
    CBilageListDialogView();
    ~CBilageListDialogView() override;

    /// Cleared when an appendix window becomes active; while it is clear, showing the list reopens the latest appendix.
    bool showList = true;

    bool OpenPath(const CNavigatePath& wanted) override;
    QString GetDocumentTitle() const override { return QStringLiteral("Vallkor"); }

protected:
    void OnActivateView(bool active) override;
};

/// Null while the list's view is not open.
CBilageListDialogView* GetAppendixListView();

/// The list page, its view, and the appendix windows.
void RegisterAppendixList(FrameServices& frame);
