/*
 * Keeps a list of name and value pairs beside the report's document fields and writes accepted
 * edits to both, so the cells can be drawn from the list alone. Construction refreshes the
 * report's table and fills the list through Load. SetCellText then adds, changes, renames or
 * removes a field, depending on the row, the column and whether the text is empty.
 */
#include "closing/ui/company/FtgUppgARGridData.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "closing/ui/company/RepVisitorCheckField.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"

namespace {

enum Column { Name, Value };

// A name listed here is hidden by Load and refused by Exists, so adding one takes fields of that
// name out of the grid.
constexpr QStringView companyFieldNames[] = {u"Adress",
                                             u"Ort",
                                             u"Postnummer",
                                             u"Telefon",
                                             u"Telefax",
                                             u"E-post",
                                             u"Besöksadr",
                                             u"Kontaktperson",
                                             u"Antal A-aktier",
                                             u"Antal B-aktier",
                                             u"Nom värde A",
                                             u"Nom värde B",
                                             u"Röstantal A",
                                             u"Röstantal B",
                                             u"Antal anst",
                                             u"Antal anst fg år",
                                             u"Antal kvinnor",
                                             u"Antal kvinnor fg år",
                                             u"Antal män",
                                             u"Antal män fg år",
                                             u"Styrelsens säte",
                                             u"Företagslogotyp",
                                             u"Företagslogotyp bakgrund"};

void WarnExisting(const QString& name)
{
    PMessageBoxWarning(QString("Detta fält '%1' finns redan.").arg(name));
}

} // namespace

// fieldManager is bound to what RefreshFields returns, so the refresh has happened before Load
// reads the table. The references are kept, so report and company must outlive the grid.
CFtgUppgARGridData::CFtgUppgARGridData(CReportCtrl& reportCtrl, CKHAppData& companyRecord)
    : CPGridData({{u"Fält", TypeId::Text, 50, GridColumn::Editable}, {u"Värde", TypeId::Text, 50, GridColumn::Editable}}),
      report(reportCtrl), fieldManager(reportCtrl.RefreshFields()), company(companyRecord)
{
    Load();
}

bool CFtgUppgARGridData::IsCompanyFieldName(QStringView name)
{
    return std::ranges::any_of(companyFieldNames, [name](QStringView fixed) { return SameId(fixed, name); });
}

void CFtgUppgARGridData::Load()
{
    fields.clear();
    for (const CompanyField& field : fieldManager.GetDocumentFields())
        if (!field.label.isEmpty() && !IsCompanyFieldName(field.label))
            fields.append({field.label, field.value});
}

void CFtgUppgARGridData::StoreFields()
{
    company.UserValues.clear();
    for (const CFieldValue& field : fields) {
        company.UserValues.append(field);
        if (pageReady)
            fieldManager.SetFieldValue(field.name, field.value);
    }
}

QString CFtgUppgARGridData::GetCellText(int row, int col) const
{
    if (row < 0 || row >= fields.size())
        return {};
    return col == Name ? fields[row].name : col == Value ? fields[row].value : QString();
}

bool CFtgUppgARGridData::IsCellReadOnly(int row, int col) const
{
    // With three fields, rows 0 to 2 hold them and row 3 is the blank one: its value stays locked
    // until a name typed there has made the field.
    return row == fields.size() && col == Value;
}

// A key figure's name is taken too: the report's texts would give the figure where they name the field.
bool CFtgUppgARGridData::Exists(const QString& name) const
{
    return fieldManager.IsStandardField(name) || fieldManager.IsDocumentField(name) || IsCompanyFieldName(name) || IsKeyFigureName(name);
}

void CFtgUppgARGridData::CheckField(const QString& name) const
{
    if (pageReady)
        MarkReportRubricsForField(report, name);
}

// Returns true on every path, also for a refused name; the list is then unchanged, so the cell
// reads back its former text.
bool CFtgUppgARGridData::SetCellText(int row, int col, const QString& text)
{
    if (row < 0 || row > fields.size())
        return true;
    if (row == fields.size()) {
        if (text.isEmpty())
            return true;
        if (Exists(text)) {
            WarnExisting(text);
            return true;
        }
        fieldManager.AddDocumentField(text, {});
        fields.append({text, {}});
        CheckField(text);
        return true;
    }
    CFieldValue& field = fields[row];
    if (col == Value) {
        fieldManager.SetDocumentFieldValueByName(field.name, text);
        field.value = text;
        CheckField(field.name);
    } else if (text.isEmpty()) {
        // field refers into the list, so the table's entry has to be removed by its name before
        // removeAt ends that reference.
        fieldManager.RemoveFieldByName(field.name);
        fields.removeAt(row);
    } else if (text != field.name) {
        // A new spelling that SameId takes for the present name would be found by Exists as the
        // field itself, so it is let through without that test.
        if (!SameId(text, field.name) && Exists(text)) {
            WarnExisting(text);
            return true;
        }
        // A rename concerns texts with either name, so both are checked, the old one while
        // field.name still holds it.
        CheckField(field.name);
        fieldManager.RenameDocumentField(field.name, text);
        field.name = text;
        CheckField(text);
    }
    return true;
}
