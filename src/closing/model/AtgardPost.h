#pragma once

// One action of a closing's checklists, and the standard action of a template from which it may be picked.

#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"

class CPCacheFile;
class CPXMLWriter;

// Numbers and sort orders below this one are the templates'; the user's own lie above it.
constexpr int userActionBase = 10000;

struct CAtgardPost {
    CDInt number;
    CDString text;
    CDInt code; // the appendix number, in the appendix list
    CDInt sortOrder;
    CDInt rowNumber; // only carried along
    CDString user;   // only carried along
    CDInt done;
    CDDate date;
    CDString signature;
    CDString comment;
    CDString reference;
    CDString previousComment;
    CDString previousReference;
    CDInt carriedOver; // from the change of year until the user edits the action

    bool IsDone() const { return done.GetValue() != 0; }
    void CopyFrom(const CAtgardPost& other) { *this = other; }
    void StartNewYear();
    // For an action from the time when the user's own numbers began at the threshold and there were no sort orders.
    void ConvertOldNumbering(int threshold);

    void Write(CPCacheFile& file) const;
    void Read(CPCacheFile& file, int threshold);
};

// The action as the audit program reads it: an "Atgard" element with the check, the done mark, the date, the signature and this
// and last year's reference and remark.
void WriteActionElement(CPXMLWriter& xml, const CAtgardPost& action);

// Only meaningful while the user is picking standard actions.
enum class ActionChoice { NotChosen = 0, Chosen = 1, AlreadyInList = 2 };

struct StandardAction {
    int number = 0;
    int sortOrder = 0;
    QString text{};
    ActionChoice choice = ActionChoice::NotChosen;
    // General and annual-report actions: of the Rex standard rather than Reko.
    bool rex = false;
    // Appendix actions: "1910-1930,1940", and the appendix that was last found to hold one of these accounts.
    QString accountIntervals{};
    int code = 0;
};

using CAllaStandardAtgardPost = StandardAction;
using CAllaBilageAtgardPost = StandardAction;
