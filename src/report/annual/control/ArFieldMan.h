#pragma once

// The named values that the report's texts refer to: the standard fields that the closing computes, the report's own document
// fields, and the names of those who sign. Names are compared without regard to case.

#include "closing/model/AmountUnit.h"
#include "closing/model/KHAppData.h"

class Books;
class CReportDoc;

class CArFieldMan {
public:
    explicit CArFieldMan(const Books& closingBooks) : books(closingBooks) {}

    // A report without fields of its own, or no report, takes the company's fields.
    void Refresh(const CReportDoc* dataDocument);

    const QList<CompanyField>& GetStandardFields() const { return standardFields; }
    const QList<CompanyField>& GetDocumentFields() const { return documentFields; }

    // The corporate income tax rate in percent of the year and of the year before, as the tax forms take it.
    static constexpr QStringView taxRateField = u"Skattesats";
    static constexpr QStringView previousTaxRateField = u"FgSkattesats";

    // Nothing for an unknown name. "EnhetKr" names `unit`, or else the report's main unit; "Skattesats" and "FgSkattesats" the
    // tax rates.
    std::optional<QString> GetFieldValueByName(const QString& name, std::optional<AmountUnit> unit = {}) const;
    // A picture field has no value: whoever prints the text handles it.
    static bool IsPictureField(QStringView name);
    // The full name of a person such as "VD" or "Styrelseledamot 2", or nothing.
    QString GetSignatureFieldValue(const QString& name) const;
    // "VD" and "Styrelseordf.", then one name for each person of the numbered roles.
    QStringList GetPersonFieldNames() const;
    bool IsStandardField(QStringView name) const;
    bool IsDocumentField(QStringView name) const;

    // Edits reach the report through CReportCtrl::StoreFields.
    bool AddDocumentField(const QString& name, const QString& value);
    bool SetDocumentFieldValueByName(QStringView name, const QString& value);
    bool RemoveFieldByName(QStringView name);
    // A standard field of that name, else a document field, else a new document field.
    void SetFieldValue(const QString& name, const QString& value);
    // Keeps the value and the place. False when there is no such field or the new name is taken.
    bool RenameDocumentField(QStringView name, const QString& newName);

private:
    void LoadStandardFields();
    void LoadCompanyFields();

    const Books& books;
    QList<CompanyField> standardFields;
    QList<CompanyField> documentFields;
};
