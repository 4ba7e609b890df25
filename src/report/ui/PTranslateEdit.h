// The one-line field of the editor in which a document's heading is written, as a text of the translation dialog: the field holds
// the Swedish heading, and keeps the English one that the editor hands it.
#pragma once

#include "Util/PUtil/controls/PEdit.h"
#include "report/ui/ArChangeTextInterface.h"

class CVallkorBaseDialog;

class CPTranslateEdit : public CPEdit, public CTranslatableReportText {
    Q_OBJECT
public:
    /// The window's lock check decides whether the text may be changed.
    explicit CPTranslateEdit(CVallkorBaseDialog& owner) : owner(owner) {}

    void SetEnglishText(const QString& english) { englishText = english; }
    QString GetEnglishText() const { return englishText; }

    TextPair GetTextPair() const override { return {CPEditCtrl::GetText(), englishText}; }
    QString GetCurrentText() const override { return CPEditCtrl::GetText(); }
    QString GetMarkerText() const override { return {}; }
    bool SetText(const QString& swedish) override;
    bool SetOtherText(const QString& english) override;
    /// Tells the window that the field has changed and is final.
    void AttachFormatBar(CBaseBokfData& closing, QObject* window) override;
    bool CanChangeText() override;

private:
    CVallkorBaseDialog& owner;
    QString englishText;
};
