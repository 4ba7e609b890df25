// The printout of an action list: the general actions or the annual report's (from the print centre), or one appendix's actions
// (from its dialog), with their status, comments and references, and the list's note.
#pragma once

#include "Util/PUtil/print/PrintData.h"

#include <QString>

class ActionList;
class CBaseBokfData;
struct ReportFont;

enum class ActionSelection { All = 0, NotDone = 1, Done = 2 };
enum class ActionPrintKind { General = 0, AnnualReport = 1, Appendix = 2 };

class CResAtgardsPrint : public CPrintData {
public:
    CResAtgardsPrint(ActionSelection selection, const ActionList& list, ActionPrintKind kind, const CBaseBokfData& closing)
        : selection(selection), list(list), kind(kind), closing(closing)
    {}

    // Printed after the list of an appendix.
    QString note;

    void PrintPageHeader(int parameter, int page) override;
    void PrintPageFooter(int, int) override {}
    bool Print(int parameter) override;
    QString GetTitle() const;

private:
    void PrintColumnHeadings(const ReportFont& font);
    void PrintNote(const QString& heading, const QString& text);

    ActionSelection selection;
    const ActionList& list;
    ActionPrintKind kind;
    const CBaseBokfData& closing;
};

// Lets the print centre print the general and the annual-report actions.
void QueueActionPrintouts();
