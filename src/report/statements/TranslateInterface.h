#pragma once

// How the translation dialog reads and stores a Swedish text with its English twin, without knowing where the pair lives.

#include <QString>

class CBaseBokfData;
class QObject;

struct TextPair {
    enum class Kind { Plain = 1, Rich = 2 };

    QString text;
    QString otherText; // English
    Kind kind = Kind::Plain;
};

class CTranslateInterface {
public:
    virtual ~CTranslateInterface() = default;

    virtual TextPair GetText() const = 0;
    virtual bool SetText(const QString& swedish) = 0;
    virtual bool SetOtherText(const QString& english) = 0;
    // Follows the storing of both texts, with the window, if any, that was handed to the dialog.
    virtual void AttachFormatBar(CBaseBokfData& closing, QObject* window) = 0;
    // The wording of a digital report is given.
    virtual bool IsSwedishTextLocked(const CBaseBokfData& closing) const;
    // A text of the annual report, which the report's lock guards; a statement's text has the closing's lock.
    virtual bool IsAnnualReportText() const = 0;
    virtual bool CanChangeText() = 0;
    virtual bool IsTranslatable() const { return true; }
};

// A free-standing pair of plain texts, which its user copies in and out.
class CTranslateItem : public CTranslateInterface {
public:
    TextPair GetText() const override { return {text, otherText}; }
    bool SetText(const QString& swedish) override;
    bool SetOtherText(const QString& english) override;
    void AttachFormatBar(CBaseBokfData&, QObject*) override {}
    bool IsAnnualReportText() const override { return false; }
    bool CanChangeText() override { return true; }

    QString text;
    QString otherText;
};
