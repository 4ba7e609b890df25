/*
 * Looks up the fields of the tax forms by code or label, for one company type and tax period. The
 * table is read once, at the first lookup, and shared by all instances; an instance holds just the
 * type and the period. FormsOf gives the company's own two forms and the sequence in which all
 * forms are searched, so that its own fields win over those of other forms.
 */
#include "closing/mapping/FieldCodeTables.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"
#include "closing/mapping/TableFile.h"
#include "closing/model/Books.h"

#include <array>

namespace {

// R is the schedule of financial statements and S the tax adjustments; of a limited company (2), an association (3) and a partnership (4).
enum Form { Ink2R, Ink2S, Ink3R, Ink3S, Ne, Ink4R, Ink4S, FormCount };
// Must follow the sequence of Form, because ReadForms turns the position of a name into the index
// of the form.
constexpr std::array<QStringView, FormCount> formNames = {u"INK2R", u"INK2S", u"INK3R", u"INK3S", u"NE", u"INK4R", u"INK4S"};

using SearchOrder = std::array<Form, FormCount>;

// Each sequence holds all seven forms, beginning with the company's own two. The two sequences
// differ for associations and partnerships, where a code and a label shared by other forms are
// settled differently.
struct CompanyForms {
    Form first;
    Form second;
    SearchOrder byCode;
    SearchOrder byLabel;
};

CompanyForms FormsOf(CompanyType type)
{
    switch (type) {
    case CompanyType::LimitedCompany:
        return {Ink2R, Ink2S, {Ink2R, Ink2S, Ink3R, Ink3S, Ne, Ink4R, Ink4S}, {Ink2R, Ink2S, Ink3R, Ink3S, Ne, Ink4R, Ink4S}};
    case CompanyType::NonProfit:
        return {Ink3R, Ink3S, {Ink3R, Ink3S, Ink2S, Ink2R, Ne, Ink4R, Ink4S}, {Ink3R, Ink3S, Ink2S, Ne, Ink2R, Ink4R, Ink4S}};
    case CompanyType::SoleTrader:
        return {Ne, Ink2S, {Ne, Ink2S, Ink3R, Ink3S, Ink2R, Ink4R, Ink4S}, {Ne, Ink2S, Ink3R, Ink3S, Ink2R, Ink4R, Ink4S}};
    // Any type not listed above gets the forms of a partnership, so there is no failure for an
    // unknown type.
    default: return {Ink4R, Ink4S, {Ink4R, Ink4S, Ink2R, Ink2S, Ink3R, Ink3S, Ne}, {Ink4R, Ink4S, Ne, Ink3R, Ink3S, Ink2R, Ink2S}};
    }
}

struct FormField {
    FieldCode field{};
    int fromPeriod = 0;
    int goneInPeriod = 0; // 0: still on the form

    // The last period is exclusive: a field from period 20 that is gone in 24 is in force in 20 to
    // 23.
    bool IsInForce(int period) const { return period >= fromPeriod && (goneInPeriod == 0 || period < goneInPeriod); }
};

using Forms = std::array<QList<FormField>, FormCount>;

Forms ReadForms()
{
    enum Column { FormName, FromPeriod, GoneInPeriod, Code, Label, Description, ColumnCount };

    Forms forms;
    // Each form begins with a blank field with code 0 and no label, in force from period 0 with no
    // end. It makes code 0 a found field with an empty label, gives the lists a blank first
    // choice, and is all that a form has when the file cannot be read.
    forms.fill({FormField{}});
    const QString path = AppendPath(ShippedChartFolder(), u"FieldCodes.tsv");
    const auto rows = ReadTableFile(path, ColumnCount);
    if (!rows) {
        WriteDiagnosticLog(QStringLiteral("Cannot read the field codes in %1").arg(path));
        return forms;
    }
    // Rows of an unknown form are skipped. The others keep the sequence of the file, which decides
    // between equal codes or labels within a form.
    for (const QStringList& row : *rows) {
        if (const auto name = std::ranges::find(formNames, QStringView(row[FormName])); name != formNames.end())
            forms[name - formNames.begin()].append(
                {{row[Code].toInt(), row[Label], row[Description]}, row[FromPeriod].toInt(), row[GoneInPeriod].toInt()});
    }
    return forms;
}

const QList<FormField>& FieldsOf(Form form)
{
    // Built at the first call and not changed afterwards, so pointers to its fields, as Find
    // returns them, stay valid while the program runs. A failed read is not tried again.
    static const Forms forms = ReadForms();
    return forms[form];
}

const FieldCode* FindField(const SearchOrder& order, int period, const auto& matches)
{
    for (const Form form : order) {
        for (const FormField& entry : FieldsOf(form)) {
            if (entry.IsInForce(period) && matches(entry.field))
                return &entry.field;
        }
    }
    return nullptr;
}

bool HasLabel(const FieldCode& field, QStringView label)
{
    return CompareTextNoCase(field.label, label) == 0;
}

} // namespace

QString FieldCode::ListText() const
{
    return label + u'\t' + description;
}

FieldCodeTables::FieldCodeTables(CompanyType companyType, int taxPeriodCode) : companyType(companyType), taxPeriodCode(taxPeriodCode) {}

// Without an open closing there is no period to ask for, and the newest one is used.
FieldCodeTables::FieldCodeTables(const Books& books)
    : FieldCodeTables(books.company.KundTyp, books.closing.isOpen ? books.closing.GetTaxPeriodCode() : newestTaxPeriod)
{}

const FieldCode* FieldCodeTables::Find(int code) const
{
    return FindField(FormsOf(companyType).byCode, taxPeriodCode, [code](const FieldCode& field) { return field.code == code; });
}

// An unknown code comes back as its own digits, so found is what tells a label from a mere number.
QString FieldCodeTables::GetFieldCodeDescription(int code, bool* found) const
{
    const FieldCode* field = Find(code);
    if (found)
        *found = field != nullptr;
    return field ? field->label : QString::number(code);
}

QString FieldCodeTables::GetForeignFormName(int code) const
{
    const auto holds = [this, code](Form form) {
        return std::ranges::any_of(
            FieldsOf(form), [this, code](const FormField& entry) { return entry.IsInForce(taxPeriodCode) && entry.field.code == code; });
    };
    const CompanyForms forms = FormsOf(companyType);
    // Both own forms are tested before any other is named: a code that also occurs on a foreign
    // form is not foreign if the company has it. Code 0 stands on every form as the blank field.
    if (code == 0 || holds(forms.first) || holds(forms.second))
        return {};
    const auto form = std::ranges::find_if(forms.byCode, holds);
    // An empty result can also mean that no form has the code in this period.
    return form == forms.byCode.end() ? QString() : formNames[*form].toString();
}

int FieldCodeTables::GetFieldCodeFromLabel(QStringView text) const
{
    const FieldCode* field =
        FindField(FormsOf(companyType).byLabel, taxPeriodCode, [text](const FieldCode& candidate) { return HasLabel(candidate, text); });
    // Text that is no label is read as the code itself, so a typed number works as well as a
    // label.
    return field ? field->code : LeadingNumber(text);
}

FieldCodeChoices FieldCodeTables::ListChoices(FieldCodeKind kind, QStringView typed, ListFilter filter) const
{
    FieldCodeChoices choices;
    // FormsOf would answer for any type, so the types without a choice of fields are turned away
    // here.
    if (companyType < CompanyType::LimitedCompany || companyType > CompanyType::SoleTrader)
        return choices;
    const CompanyForms forms = FormsOf(companyType);
    for (const FormField& entry : FieldsOf(kind == FieldCodeKind::First ? forms.first : forms.second)) {
        if (!entry.IsInForce(taxPeriodCode))
            continue;
        if (filter == ListFilter::ByTypedText && !ColumnTextMatchesPattern(entry.field.ListText(), typed))
            continue;
        // The size before the append is the index that this entry is about to get. Only entries
        // that passed the filter count, and the first with the typed label is kept.
        if (choices.selected < 0 && HasLabel(entry.field, typed))
            choices.selected = static_cast<int>(choices.entries.size());
        choices.entries.append(entry.field);
    }
    // Without an exact label the first entry is selected; an empty list gets no selection.
    if (choices.selected < 0 && !choices.entries.isEmpty())
        choices.selected = 0;
    return choices;
}

// Finds lines that have one code for a positive and another for a negative amount, told by
// descriptions that begin with "+ " and "- ". Label and remaining text must agree: "+ Result" with
// code 100 and "- Result" with code 200 under one label give credit 100 and debit 200. A plus line
// without such a partner is left out.
QList<FieldCodePair> FieldCodeTables::ListSignedLines() const
{
    QList<FieldCodePair> lines;
    const QList<FormField>& fields = FieldsOf(FormsOf(companyType).first);
    for (const FormField& plus : fields) {
        if (!plus.IsInForce(taxPeriodCode) || !plus.field.description.startsWith(u"+ "))
            continue;
        // Drops the sign and the blank after it, so that the two descriptions can be compared.
        const QStringView text = QStringView(plus.field.description).mid(2);
        const auto minus = std::ranges::find_if(fields, [&](const FormField& entry) {
            return entry.IsInForce(taxPeriodCode) && entry.field.label == plus.field.label && entry.field.description.startsWith(u"- ") &&
                   QStringView(entry.field.description).mid(2) == text;
        });
        if (minus != fields.end())
            lines.append({.debit = minus->field.code, .credit = plus.field.code});
    }
    return lines;
}

FieldCode1Moves FieldCode1MovesOf(const Books& books)
{
    const QList<FieldCodePair> lines = FieldCodeTables(books).ListSignedLines();
    return books.accounts.GetFieldCode1Moves(lines);
}
