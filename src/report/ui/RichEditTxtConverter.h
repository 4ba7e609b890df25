// Joins a rich-text field to a body text of the report: the text goes in and out as report text (ReportRichText.h), and bold,
// italic, underline and raised text are switched on the field's selection.
//
// CTranslateRichEditTxtConverter makes such a field one of the texts that the translation dialog edits: the field holds the Swedish
// text, the converter keeps the English one.
#pragma once

#include "report/ui/ArChangeTextInterface.h"

class CPDialog;
class CPRichEditCtrl;

class CRichEditTxtConverter {
public:
    enum class Effect { Bold, Italic, Underline, Superscript };

    explicit CRichEditTxtConverter(CPRichEditCtrl* control = nullptr) : control(control) {}

    void Attach(CPRichEditCtrl* newControl) { control = newControl; }
    CPRichEditCtrl* GetControl() const { return control; }
    /// Empty without a field.
    QString GetReportText() const;
    /// Replaces what the field holds. The field is read-only while no closing is open or the closing may not be written.
    void SetReportText(const QString& text);
    /// Nothing happens while the field refuses changes.
    void ToggleSelectionEffect(Effect effect);

private:
    CPRichEditCtrl* control;
};

class CTranslateRichEditTxtConverter : public CTranslatableReportText, public CRichEditTxtConverter {
public:
    /// The owner, when there is one, is asked before a change.
    CTranslateRichEditTxtConverter(CPRichEditCtrl* control, CPDialog* owner) : CRichEditTxtConverter(control), owner(owner) {}

    TextPair GetTextPair() const override { return {GetReportText(), englishText, TextPair::Kind::Rich}; }
    QString GetCurrentText() const override { return GetReportText(); }
    QString GetMarkerText() const override { return QStringLiteral("XXXYYY"); }
    bool SetText(const QString& swedish) override;
    bool SetOtherText(const QString& english) override;
    /// Tells the window that the field has changed and is final, as the field itself does when the user leaves it.
    void AttachFormatBar(CBaseBokfData& closing, QObject* window) override;
    bool CanChangeText() override;

    QString GetEnglishText() const { return englishText; }

private:
    QString englishText;
    CPDialog* owner;
};
