/*
 * Resolves the names used in report texts to values, and edits the two lists behind them. Refresh
 * fills both lists anew from the closing and the report, so it has to run before lookups by field
 * name can find anything, and it discards edits that are held only here. A lookup tries the
 * computed names first, then the standard fields, the document fields and last the people on the
 * company's board. Names of people are resolved against the board at each call and are not stored
 * in the lists.
 */
#include "report/annual/control/ArFieldMan.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/model/ReportDoc.h"

namespace {

// Gives the first match, or -1, which callers must test before they index the list.
qsizetype IndexOfField(const QList<CompanyField>& fields, QStringView name)
{
    const auto found = std::ranges::find_if(fields, [name](const CompanyField& field) { return SameId(field.label, name); });
    return found == fields.end() ? -1 : found - fields.begin();
}

// The digits of a name such as "Styrelseledamot 2".
int PersonNumber(const QString& name)
{
    // Digits are joined wherever they stand: "Styrelseledamot 12" gives 12, and a bare
    // "Styrelseledamot" gives 1, the first person of the role.
    QString digits;
    std::ranges::copy_if(name, std::back_inserter(digits), IsAsciiDigit);
    return digits.isEmpty() ? 1 : digits.toInt();
}

// The people that fields name by role and number, such as "Styrelseledamot 2", in the order in which they are offered.
constexpr std::pair<QStringView, BoardRole> numberedRoles[] = {{u"Aukt. rev", BoardRole::AuthorisedAuditor},
                                                               {u"Godk. rev", BoardRole::ApprovedAuditor},
                                                               {u"Styrelseledamot", BoardRole::Member},
                                                               {u"Styrelsesuppleant", BoardRole::Deputy},
                                                               {u"Arbetstagarrepr.", BoardRole::EmployeeRepresentative},
                                                               {u"Revisorsuppleant", BoardRole::DeputyAuditor}};

const CStyrelseKontakt* FindPerson(const CStyrelseKontaktArray& board, const QString& name)
{
    if (SameId(name, u"VD"))
        return board.FindByFlag(BoardTask::ManagingDirector);
    if (SameId(name, u"Styrelseordf."))
        return board.FindByRole(BoardRole::Chairman);
    // A prefix is enough here, since the number follows it, while the two names above must match
    // whole.
    for (const auto& [prefix, role] : numberedRoles)
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            return board.FindNthByRole(role, PersonNumber(name));
    return nullptr;
}

// The corporate income tax rate of a year in percent, "20,6", for the tax note's reconciliation, which takes each year's law. A year
// that the rates do not know has none, so that its placeholder stands in the note rather than a tax computed at 0.
std::optional<QString> TaxRateText(const CNum2& rate)
{
    if (rate.IsZero())
        return std::nullopt;
    return rate.ToText(NumberMode::Trimmed);
}

} // namespace

void CArFieldMan::Refresh(const CReportDoc* dataDocument)
{
    LoadStandardFields();
    documentFields.clear();
    if (dataDocument)
        for (const CompanyField& field : dataDocument->fieldTable.Fields())
            AddDocumentField(field.label, field.value);
    // Tested after the loop, so a report whose fields were all blank also falls back to the
    // company's fields.
    if (documentFields.isEmpty())
        LoadCompanyFields();
}

void CArFieldMan::LoadStandardFields()
{
    standardFields.clear();
    // An index without a variable is skipped, whereas LoadCompanyFields stops at the first index
    // without a field.
    for (int index = 0; index < CBaseBokfData::companyVariableCount; ++index)
        if (const std::optional<CompanyField> variable = books.closing.GetCompanyVariable(index))
            standardFields.append(*variable);
}

void CArFieldMan::LoadCompanyFields()
{
    for (int index = 0; const std::optional<CompanyField> field = books.closing.GetCompanyField(index); ++index)
        AddDocumentField(field->label, field->value);
}

std::optional<QString> CArFieldMan::GetFieldValueByName(const QString& name, std::optional<AmountUnit> unit) const
{
    // The computed names come before the lists, so a stored field called "EnhetKr" or named as a
    // tax rate never replaces the computed value.
    if (SameId(name, u"EnhetKr"))
        return AmountUnitText(unit.value_or(books.closing.amountUnit), books.closing.amountUnit, Language::Swedish);
    if (SameId(name, taxRateField))
        return TaxRateText(books.closing.GetCorporateTaxRate());
    if (SameId(name, previousTaxRateField))
        return TaxRateText(books.closing.GetPreviousYearCorporateTaxRate());
    if (IsPictureField(name))
        return std::nullopt;
    // A field that exists but is blank gives an empty text, not nothing, and ends the search. With
    // the same name in both lists, the standard field wins.
    for (const QList<CompanyField>* fields : {&standardFields, &documentFields})
        if (const qsizetype index = IndexOfField(*fields, name); index >= 0)
            return fields->at(index).value;
    const QString person = GetSignatureFieldValue(name);
    return person.isEmpty() ? std::nullopt : std::optional(person);
}

bool CArFieldMan::IsPictureField(QStringView name)
{
    // "Bild12" is long enough to count as a picture, "Bild1" is not and is looked up as an
    // ordinary field.
    constexpr qsizetype shortestName = 6;
    return name.size() >= shortestName && name.startsWith(u"bild", Qt::CaseInsensitive);
}

QString CArFieldMan::GetSignatureFieldValue(const QString& name) const
{
    const CStyrelseKontakt* person = FindPerson(books.company.Board, name);
    return person ? person->GetFullName() : QString();
}

bool CArFieldMan::IsStandardField(QStringView name) const
{
    return IndexOfField(standardFields, name) >= 0;
}

bool CArFieldMan::IsDocumentField(QStringView name) const
{
    return IndexOfField(documentFields, name) >= 0;
}

bool CArFieldMan::AddDocumentField(const QString& name, const QString& value)
{
    // The first field of a name is kept and later ones are refused, also while loading. A field
    // with only a name or only a value is accepted.
    if (IsDocumentField(name) || (name.isEmpty() && value.isEmpty()))
        return false;
    documentFields.append({name, value});
    return true;
}

bool CArFieldMan::SetDocumentFieldValueByName(QStringView name, const QString& value)
{
    const qsizetype index = IndexOfField(documentFields, name);
    if (index >= 0)
        documentFields[index].value = value;
    return index >= 0;
}

bool CArFieldMan::RemoveFieldByName(QStringView name)
{
    // A standard field hides a document field of the same name, so the first call removes the
    // standard one and a second call the other.
    QList<CompanyField>& fields = IsStandardField(name) ? standardFields : documentFields;
    const qsizetype index = IndexOfField(fields, name);
    if (index >= 0)
        fields.removeAt(index);
    return index >= 0;
}

void CArFieldMan::SetFieldValue(const QString& name, const QString& value)
{
    if (const qsizetype index = IndexOfField(standardFields, name); index >= 0)
        standardFields[index].value = value;
    else if (!SetDocumentFieldValueByName(name, value))
        AddDocumentField(name, value);
}

bool CArFieldMan::RenameDocumentField(QStringView name, const QString& newName)
{
    const qsizetype index = IndexOfField(documentFields, name);
    // The last test lets a field change only the case of its own name, such as "Ort" to "ORT",
    // which would otherwise count as taken.
    if (index < 0 || IsStandardField(newName) || (IsDocumentField(newName) && !SameId(name, newName)))
        return false;
    documentFields[index].label = newName;
    return true;
}

QStringList CArFieldMan::GetPersonFieldNames() const
{
    QStringList names{QStringLiteral("VD"), QStringLiteral("Styrelseordf.")};
    for (const auto& [prefix, role] : numberedRoles)
        for (int n = 1; books.company.Board.FindNthByRole(role, n); ++n)
            names << QString("%1 %2").arg(prefix).arg(n);
    return names;
}
