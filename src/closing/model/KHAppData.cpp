// The company record's named fields, and its section of the closing file.

#include "closing/model/KHAppData.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/NameAndAddress.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {

using Record = CKHAppData;
using Text = CDString Record::*;

// The label is also what FindCompanyField searches for, so changing one changes what callers must
// ask for. The text is a pointer to a member, so that one constant table serves every record, for
// reading and for setting.
struct Field {
    QStringView label;
    Text text = nullptr;
};

// By field index. A field without a text is computed or is a picture.
constexpr std::array<Field, Record::FirstUserField> fixedFields = {{{u"Adress", &Record::Adress},
                                                                    {u"Ort", &Record::Ort},
                                                                    {u"Postnummer", &Record::Postnummer},
                                                                    {u"Telefon", &Record::Telefon},
                                                                    {u"Telefax", &Record::Fax},
                                                                    {u"E-post", &Record::EPost},
                                                                    {u"Besöksadr", &Record::Besoksadress},
                                                                    {u"Kontaktperson", &Record::Kontakt},
                                                                    {u"Antal A-aktier", &Record::AntalA},
                                                                    {u"Antal B-aktier", &Record::AntalB},
                                                                    {u"Nom värde A", &Record::NominelltA},
                                                                    {u"Nom värde B", &Record::NominelltB},
                                                                    {u"Röstantal A", &Record::RosterA},
                                                                    {u"Röstantal B", &Record::RosterB},
                                                                    {u"Antal anst"},
                                                                    {u"Antal anst fg år"},
                                                                    {u"Antal kvinnor", &Record::KvinnorNuv},
                                                                    {u"Antal kvinnor fg år", &Record::KvinnorFg},
                                                                    {u"Antal män", &Record::ManNuv},
                                                                    {u"Antal män fg år", &Record::ManFg},
                                                                    {u"Styrelsens säte", &Record::StyrelseOrt},
                                                                    {u"Företagslogotyp"},
                                                                    {u"Företagslogotyp bakgrund"}}};

// Nobody counted is none: the note on the average number employed, which every annual report holds, then shows 0 rather than an
// empty row, and the closing check asks for the numbers.
QString SumOfCounts(const QString& women, const QString& men)
{
    const CNum6 sum = CNum6::FromText(women) + CNum6::FromText(men);
    return sum.IsEmpty() ? QStringLiteral("0") : sum.ToText(NumberMode::Trimmed);
}

// The versions of the closing file in which the section changed.
constexpr int firstVersionWithPrintedName = 41;
constexpr int firstVersionWithPostalCode = 82;
constexpr int firstVersionWithUserValues = 85;
constexpr int firstVersionWithoutNamedOfficers = 111;
constexpr int firstVersionWithBoard = 114;
constexpr int firstVersionWithLogo = 126;

constexpr int smallestUserValue = 6; // bytes

// WithDecimalPoint changes the separator on the way out and back again on the way in. NotReadBack
// is still written, and still taken from the file when reading, but the record keeps the text that
// it had.
enum class Stored { AsItIs, WithDecimalPoint, NotReadBack };

// The order of the table is the layout of the file, for Save and ReadStoredTexts alike, so moving
// an entry makes existing files read wrongly. Only the reader looks at firstVersion; Save writes
// every text.
struct StoredText {
    Text text;
    Stored form = Stored::AsItIs;
    int firstVersion = 0;
};

// What follows the customer number and the organisation number, in file order.
constexpr StoredText storedTexts[] = {{&Record::Rakar},
                                      {&Record::FtgNamn},
                                      {&Record::Adress},
                                      {&Record::Postadress},
                                      {&Record::Postnummer, Stored::AsItIs, firstVersionWithPostalCode},
                                      {&Record::Ort, Stored::AsItIs, firstVersionWithPostalCode},
                                      {&Record::Signatur, Stored::NotReadBack},
                                      {&Record::AnvandarNamn, Stored::NotReadBack},
                                      {&Record::FtgTyp},
                                      {&Record::ExtraIdNr},
                                      {&Record::Kontakt},
                                      {&Record::Besoksadress},
                                      {&Record::Telefon},
                                      {&Record::Fax},
                                      {&Record::EPost},
                                      {&Record::Kategori},
                                      {&Record::Ansvarig},
                                      {&Record::AntalA},
                                      {&Record::AntalB},
                                      {&Record::NominelltA, Stored::WithDecimalPoint},
                                      {&Record::NominelltB, Stored::WithDecimalPoint},
                                      {&Record::RosterA},
                                      {&Record::RosterB},
                                      {&Record::KvinnorNuv, Stored::WithDecimalPoint},
                                      {&Record::KvinnorFg, Stored::WithDecimalPoint},
                                      {&Record::ManNuv, Stored::WithDecimalPoint},
                                      {&Record::ManFg, Stored::WithDecimalPoint},
                                      {&Record::StyrelseOrt, Stored::AsItIs, 72},
                                      {&Record::AntalStyrelse}};

void ReadStoredTexts(CPCacheFile& file, Record& record)
{
    for (const auto& [text, form, firstVersion] : storedTexts) {
        // In a file of version 80 the postal code and the city are passed over, being there from
        // 82, and the text after Postadress is Signatur.
        if (file.GetFormatVersion() < firstVersion)
            continue;
        // Read before the form is looked at: a text that is not kept must still be used up, or all
        // that follow would shift by one.
        const QString value = file.ReadString16();
        if (form != Stored::NotReadBack)
            record.*text = form == Stored::WithDecimalPoint ? DotToLocalDecimal(value) : value;
    }
    // The older files have the postal code and the city only as part of Postadress, so this must
    // wait until the loop has read it.
    if (file.GetFormatVersion() < firstVersionWithPostalCode) {
        const PostalAddress address = SplitPostalAddress(record.Postadress);
        record.Postnummer = address.postalCode;
        record.Ort = address.city;
    }
}

// Splits at the first blank: "A B C" gives the first name "A" and the last name "B C". A name
// without a blank becomes the last name alone, since mid then starts at 0.
CStyrelseKontakt ContactNamed(const QString& name, BoardRole role)
{
    CStyrelseKontakt contact;
    const qsizetype blank = name.indexOf(u' ');
    contact.firstName = blank < 0 ? QString() : name.left(blank);
    contact.lastName = name.mid(blank + 1);
    contact.role = role;
    return contact;
}

// Before the board list there was one name for each office.
CStyrelseKontaktArray ReadLegacyOfficers(CPCacheFile& file)
{
    // In file order. The two entries with a version alone have no place in the board list; their
    // names are read and dropped, to get to the offices after them.
    constexpr struct {
        int firstVersion;
        BoardRole role = BoardRole::None;
        bool managingDirector = false;
    } offices[] = {{43, BoardRole::None, true},
                   {43, BoardRole::Chairman},
                   {43, BoardRole::AuthorisedAuditor},
                   {43, BoardRole::ApprovedAuditor},
                   {72},
                   {73},
                   {90, BoardRole::EmployeeRepresentative},
                   {90, BoardRole::DeputyAuditor}};

    CStyrelseKontaktArray officers;
    for (const auto& office : offices) {
        // A file of version 80 holds the first six names; the two from version 90 count as empty,
        // and nothing is read for them.
        const QString name = file.GetFormatVersion() >= office.firstVersion ? file.ReadString16() : QString();
        if (name.isEmpty())
            continue;
        // The managing director is marked by a task, not by a role, and would otherwise be dropped
        // as an office without one.
        if (office.managingDirector)
            officers.Add(ContactNamed(name, office.role)).SetFlag(BoardTask::ManagingDirector);
        else if (office.role != BoardRole::None)
            officers.Add(ContactNamed(name, office.role));
    }
    return officers;
}

// The other board members were kept as free fields.
void ConvertLegacyBoard(Record& record, const CStyrelseKontaktArray& officers)
{
    record.Board = officers;
    // The list is emptied and walked through in its old state, so that the fields that are not
    // about the board can be put back in the same loop. A field without a value is not put back,
    // whatever its name.
    for (const CUserValue& field : std::exchange(record.UserValues, {})) {
        if (field.value.isEmpty())
            continue;
        // The word may stand anywhere in the name and in any case, so "Styrelseledamot 2" is a
        // member as well.
        if (ContainsNoCase(field.name, u"Styrelseledamot"))
            record.Board.Add(ContactNamed(field.value, BoardRole::Member));
        else if (ContainsNoCase(field.name, u"Styrelsesuppleant"))
            record.Board.Add(ContactNamed(field.value, BoardRole::Deputy));
        else
            record.UserValues.append(field);
    }
    // Last, so that it reaches the officers and the members from the free fields alike.
    for (CStyrelseKontakt& contact : record.Board.All())
        contact.SignAsBeforeTheSetting();
}

void ReadUserValues(CPCacheFile& file, Record& record)
{
    for (int left = file.ReadCount(smallestUserValue); left > 0; --left) {
        const QString name = file.ReadString16();
        record.UserValues.append({name, file.ReadString16()});
    }
}

} // namespace

// Every point is replaced, not just the first: where the separator is a comma, "100.50" becomes
// "100,50".
QString DotToLocalDecimal(QString text)
{
    return text.replace(u'.', GetDecimalSeparator());
}

// The reverse, for saving, so that a file can be read under other regional settings. Nothing
// changes where the separator is a point already.
QString LocalDecimalToDot(QString text)
{
    return text.replace(GetDecimalSeparator(), u'.');
}

std::optional<CompanyField> CKHAppData::GetCompanyField(int index) const
{
    // The user's fields are numbered on from the fixed ones: with two of them, FirstUserField and
    // FirstUserField + 1 are valid, and FirstUserField + 2 gives nothing.
    if (index < 0 || index >= FirstUserField + UserValues.size())
        return std::nullopt;
    if (index >= FirstUserField)
        return CompanyField{UserValues[index - FirstUserField].name, UserValues[index - FirstUserField].value};

    const auto& [label, text] = fixedFields[static_cast<size_t>(index)];
    CompanyField field{label.toString(), {}};
    // A picture matches none of the three cases, and comes back with its label and an empty value.
    if (text)
        field.value = this->*text;
    else if (index == Employees)
        field.value = SumOfCounts(KvinnorNuv, ManNuv);
    else if (index == EmployeesPreviousYear)
        field.value = SumOfCounts(KvinnorFg, ManFg);
    return field;
}

void CKHAppData::SetCompanyField(int index, const QString& value)
{
    // Fields without a text of their own, the user's fields and numbers outside the table are left
    // alone without a word. The range must be tested before the table is used.
    if (const Text text = index >= 0 && index < FirstUserField ? fixedFields[static_cast<size_t>(index)].text : nullptr)
        this->*text = value;
}

// The label must match exactly, case included. Being static, it knows only the fixed fields, never
// those that the user has added.
int CKHAppData::FindCompanyField(const QString& label)
{
    const auto index = static_cast<int>(std::ranges::find(fixedFields, QStringView(label), &Field::label) - fixedFields.begin());
    // A label that is not found gives the end of the table, which is FirstUserField. The two sums
    // answer -1 as well, while the pictures do get their index.
    return index == FirstUserField || index == Employees || index == EmployeesPreviousYear ? -1 : index;
}

// Writes the newest layout, without regard to the file's version. The order must be that of Load
// when all its version tests hold: the texts, the board, the printed name, the logo, the user's
// fields.
bool CKHAppData::Save(CPCacheFile& file) const
{
    file.WriteString16(KundNr);
    file.WriteString16(OrgNr.ToText());
    for (const StoredText& stored : storedTexts) {
        const QString& value = this->*stored.text;
        file.WriteString16(stored.form == Stored::WithDecimalPoint ? LocalDecimalToDot(value) : value);
    }
    Board.Write(file);
    file.WriteString16(PrintedName);
    file.WriteString16(LogoSuffix);
    file.WriteInt32(static_cast<int>(UserValues.size()));
    for (const auto& [name, value] : UserValues) {
        file.WriteString16(name);
        file.WriteString16(value);
    }
    return file.IsOk();
}

bool CKHAppData::Load(CPCacheFile& file)
{
    const int version = file.GetFormatVersion();
    // All reading goes into a copy, so a cut or damaged file leaves this record as it was. What
    // the file is too old to hold keeps its present value, unless it is derived below.
    CKHAppData read = *this;
    // The number is read from the file in either case, to keep the place; only a standalone record
    // takes it over.
    if (const QString customerNumber = file.ReadString16(); IsStandalone())
        read.KundNr = customerNumber;
    read.OrgNr.SetText(file.ReadString16(), EmptyOrgNo::Allowed);
    ReadStoredTexts(file, read);

    // Held back until the free fields have been read, further on in the file, because
    // ConvertLegacyBoard builds the board from both.
    CStyrelseKontaktArray officers;
    read.Board.RemoveAll();
    if (version >= firstVersionWithBoard)
        read.Board.Read(file);
    else
        officers = ReadLegacyOfficers(file);

    // Needs the company name, and so must follow ReadStoredTexts: before version 41 that name
    // stands in for the printed one.
    read.PrintedName = version >= firstVersionWithPrintedName ? file.ReadString16() : QString(read.FtgNamn);
    if (version >= firstVersionWithLogo)
        read.LogoSuffix = file.ReadString16();
    if (version >= firstVersionWithUserValues)
        ReadUserValues(file, read);
    // One test for all the reads above, and it must come before anything reaches this record.
    if (!file.IsOk() || file.HasReadPastEnd())
        return false;

    if (version < firstVersionWithoutNamedOfficers)
        ConvertLegacyBoard(read, officers);
    CopyFrom(read);
    return true;
}
