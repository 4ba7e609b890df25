#pragma once

// Collects lines for the user during a longer operation, and then shows, prints or saves them. The texts hold the codes of CMLDC.

#include "Util/PUtil/print/PrintData.h"

class CLogMessage : public CPrintData {
public:
    enum class Codes { Keep, Strip };
    enum class CancelButton { Hidden, Shown };

    void AddLine(const QString& line);
    // The lines offered so far, also those beyond the limit.
    int GetCount() const { return count; }
    QString GetText(Codes codes = Codes::Keep) const;

    void ShowDialog() const;
    // True when the user chose the dialog's OK button.
    bool ShowDialogOn(int templateId, int helpId) const;
    // True for OK. A log with a title can be printed from the box.
    bool ShowMessageBox(CancelButton cancel = CancelButton::Hidden);
    bool Print(int parameter) override;

    bool SaveToFile(const QString& path, Codes codes) const;
    // Shows the file in the dialog.
    void LoadFromFile(const QString& path);

    QString title = QStringLiteral("#"); // "#" for none
    QString header, footer;
    QString separator = QStringLiteral("\r\n");
    std::optional<int> limit; // of the lines that are kept
    bool noSeparatorOnce = false;

private:
    QString body;
    int count = 0;
};
