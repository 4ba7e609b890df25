#pragma once

// What the user has entered for the control balance sheet. Its amounts are not kept: they come from the balance sheet.

#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/Num.h"

#include <QList>
#include <QMap>

#include <optional>

class CBaseBokfData;

struct CNot {
    QString number{};
    QString heading{};
    QString text{};

    bool IsEmpty() const { return *this == CNot(); }
    bool operator==(const CNot&) const = default;
};

struct CKontrollBalansStyrelseKontakt {
    QString name{};
    QString role{};

    bool IsEmpty() const { return name.isEmpty() && role.isEmpty(); }
    bool operator==(const CKontrollBalansStyrelseKontakt&) const = default;
};

struct SieFileLayout;

class CKontrollBalansData {
public:
    enum class Lists {
        Default, // no persons, and the default notes
        Empty,   // no persons and no notes
        Keep,    // the notes, the persons and the firm's name stay, as for next year's closing
    };

    explicit CKontrollBalansData(const CBaseBokfData& closing);
    Q_DISABLE_COPY_MOVE(CKontrollBalansData)

    CDDate date;
    QList<CNot> notes;
    QList<CKontrollBalansStyrelseKontakt> boardSignatories;
    CDDate signatureDate;
    CDString place;
    QList<CKontrollBalansStyrelseKontakt> auditors;
    CDString statement;
    CDString firmName;
    // Whether the page shows every row ("Alla") or only those in use: kept while the closing is open, not saved.
    bool showAllRows = false;

    void ResetControlBalanceData(Lists lists = Lists::Default);
    void SetDefaultControlBalanceNotes();

    // By the id of the balance sheet's row.
    QString GetControlBalanceNoteNumber(int rowId) const;
    void SetControlBalanceNoteNumber(int rowId, const QString& text);
    // Nothing for a row that has never had one.
    std::optional<CNum2> GetControlBalanceAdjustment(int rowId) const;
    // Rounds to whole kronor.
    void SetControlBalanceAdjustment(int rowId, const CNum2& amount);

    bool ControlBalanceHasNoteText() const;
    bool ControlBalanceHasNoPersons() const { return boardSignatories.isEmpty() && auditors.isEmpty(); }
    bool ControlBalanceHasAuditors() const { return !auditors.isEmpty(); }
    // Whether the user has begun one in this closing: a date, a place, an adjustment or a note number of its own. The persons fetched
    // on opening the page, the default notes and statement, and what a new year's closing takes over do not count.
    bool IsControlBalanceBegun() const;

    // Only while the closing is open. A failure leaves an old file as it was.
    bool WriteControlBalanceData(const QString& path) const;
    // A missing file leaves the data empty; one that cannot be read does too, with a warning.
    // Answers the lines (from 1) of the records that could not be placed: a date that does not read, a row that is no number.
    QList<int> ReadControlBalanceData(const QString& path);
    // The records of the file, as ReadControlBalanceData takes them.
    static const SieFileLayout& FileLayout();

private:
    bool ReadRecord(const QString& line);

    const CBaseBokfData& closing;
    // Both by the row id as text.
    QMap<QString, QString> noteNumbers;
    QMap<QString, QString> adjustments;
};

class CBokfData;

// Whether the open closing is offered the control balance sheet: where the company's law asks for one, and where the user has begun one
// in this closing, so that what was entered stays within reach.
bool IsControlBalanceSheetOffered(const CBokfData& data);
