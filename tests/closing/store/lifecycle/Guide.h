#pragma once

// What the guide for a new closing does, without its dialogs: a company in a private data folder, and runs that create its closings.

#include "closing/store/BokfData.h"
#include "closing/store/StandInForms.h"
#include "closing/store/lifecycle/NewClosing.h"

class Guide {
public:
    Guide();

    // The data folder, with a separator.
    QString dataFolder;
    StandInForms forms;
    CBokfData data;

    // The example company, created; empty after a failure.
    std::optional<NewClosingCompany> CreateExampleCompany();
    static BasicData CalendarYear(int year, const QString& name);

    // From the SIE file to a finished closing named by the year, or, with a previous closing, carried over from it. Stops at the first
    // step that fails.
    bool CreateFromSie(const NewClosingCompany& company, const QString& sieFile, int year);
    bool CarryOver(const NewClosingCompany& company, const QString& previousName, int year);
};

// The amounts of a statement row of the open closing, by its text.
CNum2 StatementAmount(CBokfData& data, StatementKind kind, const QString& rowText, Year year = Year::Current);
