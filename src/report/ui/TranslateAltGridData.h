// The editor's table as the translation dialog sees it: the grid's current cell is the text, Swedish as the grid shows it and
// English as the table keeps it. A cell that holds an amount is no text to translate unless its kind says so.
#pragma once

#include "report/ui/AltGridData.h"
#include "report/ui/ArChangeTextInterface.h"

class CVallkorBaseDialog;

class CTranslateAltGridData : public CAltGridData, public CTranslatableReportText {
public:
    /// The id that the grid reports to its window.
    static constexpr int ctrlId = 9829;

    /// The window's lock check decides whether a text may be changed.
    explicit CTranslateAltGridData(CVallkorBaseDialog& owner) : owner(owner) {}

    TextPair GetTextPair() const override;
    QString GetCurrentText() const override;
    QString GetMarkerText() const override;
    bool SetText(const QString& swedish) override;
    bool SetOtherText(const QString& english) override;
    void AttachFormatBar(CBaseBokfData& closing, QObject* window) override;
    bool CanChangeText() override;
    /// Says why not, when it is not.
    bool IsTranslatable() const override;
    /// In a digital K3 report the first column of an ordinary table follows the second: it names what the amounts beside it are.
    bool IsCellReadOnly(int row, int col) const override;
    /// Ctrl+Ins and Ctrl+Del are the window's row commands, also while a cell is being typed into.
    bool FilterKey(const QKeyEvent& event) override;

private:
    bool StoreInCurrentCell(const QString& text, Language language);

    CVallkorBaseDialog& owner;
};
