#pragma once

// The fields of the tax returns and the boxes of the VAT return, as one kind of company sees them in one tax period.
// A code or label that several forms share is read as that of the company's own form. Cheap to construct.

#include "closing/model/AccountNumbers.h"
#include "closing/model/ClosingKinds.h"

#include <QList>
#include <QString>

#include <limits>

class Books;

// Field code 1 is a field of the schedule of financial statements, field code 2 one of the tax adjustments.
enum class FieldCodeKind { First, Second };

enum class ListFilter { ByTypedText, ShowAll };

struct FieldCode {
    int code = 0;
    QString label{}; // the number on the form: "2.1", "4.3.a", "B1"
    QString description{};

    // Label, tab and description.
    QString ListText() const;
};

struct FieldCodeChoices {
    static constexpr QStringView header = u"Fältkod\tBeskrivning";

    QList<FieldCode> entries;
    int selected = -1; // only for an empty list
};

class FieldCodeTables {
public:
    static constexpr int newestTaxPeriod = std::numeric_limits<int>::max();

    explicit FieldCodeTables(CompanyType companyType, int taxPeriodCode = newestTaxPeriod);
    // The newest forms while no closing is open.
    explicit FieldCodeTables(const Books& books);

    // Null when no form has the code. Code 0 is found, with empty texts.
    const FieldCode* Find(int code) const;
    // The label of the code, or the code in digits when no form has it.
    QString GetFieldCodeDescription(int code, bool* found = nullptr) const;
    // The form that holds the code where none of the company's own returns has it, such as "INK2S" for the booked costs that an
    // association's return has no field for and its tax is computed with; empty for a code of the company's own forms or of none.
    QString GetForeignFormName(int code) const;
    // The code with that label in any letter case, or else the number that the text begins with, or else 0.
    int GetFieldCodeFromLabel(QStringView text) const;
    // What a drop-down list offers, beginning with the empty entry. Nothing without a company type.
    FieldCodeChoices ListChoices(FieldCodeKind kind, QStringView typed, ListFilter filter) const;
    // The lines of the company's schedule of financial statements with a field for each sign of the line's net ("+ Resultat från
    // övriga finansiella anläggningstillgångar" and "- ..."), each as its (-) field for a debit net and its (+) field for a credit.
    QList<FieldCodePair> ListSignedLines() const;

private:
    CompanyType companyType;
    int taxPeriodCode;
};

// Where field code 1 sends the accounts that their balances place elsewhere, with the company's lines netted by sign: what
// CKontoHanterare::GetFieldCode1 is to be given.
FieldCode1Moves FieldCode1MovesOf(const Books& books);
