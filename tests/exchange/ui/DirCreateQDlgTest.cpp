/*
 * Presses each of four answers in turn and checks that the dialog's result is that button's id, so
 * that Yes and YesToAll stay distinct.
 */
#include "exchange/ui/DirCreateQDlg.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(DirCreateQDlg, ShowsItsTextAndEndsWithTheIdOfThePressedButton)
{
    for (const int id : {CDirCreateQDlg::Yes, CDirCreateQDlg::YesToAll, CDirCreateQDlg::No, CDirCreateQDlg::Cancel}) {
        // A click ends the dialog, so each id gets a new one.
        CDirCreateQDlg dialog;
        dialog.text = "Katalogen 'SIE' finns inte. Vill du skapa den?";
        dialog.Create();
        EXPECT_EQ(dialog.windowTitle(), "Skapa katalog");
        EXPECT_EQ(dialog.GetItem<QLabel>(CDirCreateQDlg::textId)->text(), dialog.text);
        dialog.GetItem<QPushButton>(id)->click();
        EXPECT_EQ(dialog.result(), id);
    }
}
