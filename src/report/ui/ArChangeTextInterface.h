// A text of the annual report that the user may replace or translate: the editor's edits, its table and its rich-text fields
// answer through it, so that a dialog reaches the text without knowing where it lives.
#pragma once

#include "report/statements/TranslateInterface.h"

#include <QString>

class CBaseBokfData;
class QObject;

namespace ArChangeTextInterface {
class CArChangeTextInterface {
public:
    virtual ~CArChangeTextInterface() = default;
    /// The element's own text.
    virtual QString GetText() const = 0;
    /// The key of its standard text; may be empty, and the element's name then stands for it.
    virtual QString GetMarkerText() const = 0;
    /// Shows the new text in the window.
    virtual void AttachFormatBar(CBaseBokfData& closing, QObject* window) = 0;
    virtual bool SetText(const QString& text) = 0;
    /// The wording of a digitally submitted report is given.
    virtual bool IsSwedishLocked(const CBaseBokfData& closing) const;
    virtual bool CanChangeText() = 0;
};
} // namespace ArChangeTextInterface

// A text of the report that is both: the pair that the translation dialog edits, and the text that the editor reads and replaces.
// The two faces share SetText, AttachFormatBar and CanChangeText; each keeps its own GetText, which a holder gives as GetTextPair
// and GetCurrentText.
namespace ArChangeTextInterface::Faces {
class Pair : public CTranslateInterface {
public:
    TextPair GetText() const final { return GetTextPair(); }
    virtual TextPair GetTextPair() const = 0;
};
class Current : public CArChangeTextInterface {
public:
    QString GetText() const final { return GetCurrentText(); }
    virtual QString GetCurrentText() const = 0;
};
} // namespace ArChangeTextInterface::Faces

class CTranslatableReportText : public ArChangeTextInterface::Faces::Pair, public ArChangeTextInterface::Faces::Current {
public:
    bool SetText(const QString& text) override = 0;
    void AttachFormatBar(CBaseBokfData& closing, QObject* window) override = 0;
    bool CanChangeText() override = 0;
    bool IsAnnualReportText() const override { return true; }
};
