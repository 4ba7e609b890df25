// The walkthrough's stage of the appendix forms: one appendix of each form that the standard appendix list offers, created as the user
// creates it through "Ny bilaga", under the main appendix that documents the form's accounts, so that the printouts hold every form.
#pragma once

#include "YearEnd.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class CBilageNodeInfo;

class AppendixForms {
public:
    explicit AppendixForms(WalkUser& user) : user(user) {}

    // The dialog "Skapa ny bilaga", by its template id.
    std::map<int, YearEndStep> Dialogs();
    // Creates the forms, opens each once so that it computes with the closing's figures, and writes what it made to forms.txt.
    bool CreateEveryForm();

private:
    // What the user chooses in the next "Skapa ny bilaga": the main appendix, whether every form is shown, and the entries of the
    // standard list to tick, by their place in it.
    // Or, where incomeRow is set, a main appendix of that income-statement row.
    struct Choice {
        CBilageNodeInfo* parent = nullptr;
        bool showAll = false;
        QSet<int> entries;
        int incomeRow = 0;
    };

    // A main appendix of the income statement for each form that the closing has no main appendix for: the first row that the
    // form's ranges point to, one that holds an account of them where there is one.
    bool CreateIncomeMainAppendices();
    void Choose(class CPDialog& dialog);
    void ChooseIncomeRow(class CPDialog& dialog);

    WalkUser& user;
    Choice choice;
};
