/*
 * Reads, checks, writes and deletes customer, project and article records through a CTorvAPI, and
 * works out prices and costs for article lines. The functions open a table, find a record, get or
 * set fields on the record found and close the table; a lost connection arrives as an exception
 * and is turned into a return value or a status bit. A write begins with all status bits set and
 * clears those that name a refusal, and the report functions turn that status into messages and an
 * answer for the caller. ReadCustomer leaves boolean defaults behind for the whole process, which
 * later customer writes fall back on. GetPrices fills the caller's lines in place and passes
 * problems on in a PriceResult, which ReportPriceResult puts into words.
 */
#include "exchange/links/TorvRegisters.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"

#include <cmath>

namespace {

// These are the numbers handed to CTorvAPI::Open. Field numbers have a meaning only within the
// table that is open: field 1 is a name in Customers, but the code searched for in DiscountRows.
enum Table { Customers = 0, Projects = 1, SellerList = 3, CategoryList = 4, PriceRows = 6, DiscountRows = 7, CodeRows = 8 };
enum CustomerField {
    NumberField = 0,
    NameField = 1,
    CountryField = 7,
    DeliveryCountryField = 22,
    OrgNumberField = 12,
    BankgiroField = 31,
    PlusgiroField = 32
};
// Both markers are negative so that one test, fallback >= 0, tells a real 0 or 1 from a missing
// default. They differ from each other so that a failed first read is remembered and not tried
// again.
constexpr int notRead = -2, readFailed = -1;
constexpr int booleanFields[] = {42, 44, 43};
// A bit position in TorvSaveStatus, following Reached = 11 and below the bitset's size of 14. It
// is unrelated to field 12 of the project table, which WriteProject clears when it reopens a
// project.
constexpr int projectFinished = 12;

// Ties a field number to the name shown to the user when the field's text is too long.
struct FieldName {
    int field;
    QStringView name;
};
// Field 29 has to stay the last entry: CheckCustomerLengths drops it with pop_back for variant 3.
// An entry added after it would be dropped in its place. The order here is also the order in which
// the user sees the fields.
constexpr FieldName customerLengths[] = {{0, u"Kundnr"},
                                         {1, u"Namn"},
                                         {2, u"Postadress"},
                                         {3, u"Postadress2"},
                                         {4, u"Besöksadress"},
                                         {6, u"Postort"},
                                         {18, u"Leveransadress"},
                                         {19, u"Leveransadress2"},
                                         {23, u"Besöksadress leverans"},
                                         {21, u"Postort leverans"},
                                         {15, u"E-post"},
                                         {11, u"Referens"},
                                         {12, u"Organisationsnr"},
                                         {28, u"VAT-nr"},
                                         {8, u"Telefon"},
                                         {9, u"Telefon 2"},
                                         {10, u"Fax"},
                                         {36, u"Kundkategorikod"},
                                         {29, u"Sorteringsbegrepp"}};
constexpr FieldName projectLengths[] = {
    {0, u"Projektnr"}, {1, u"Projektnamn"}, {4, u"Ansvarig"}, {7, u"Kontaktperson"}, {10, u"Kundensordernr"}};
// The texts that every edition takes; 29, 33, 34 and 38 depend on the edition.
constexpr int customerTexts[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 36};

// Holds what the first successful lookup in ReadCustomer found in the three boolean fields, as 0
// or 1, for use by customers written without a value of their own. The map is a function-local
// static, so it is shared by all kits and customers in the process and is not reset here.
std::map<int, int>& BooleanDefaults()
{
    static std::map<int, int> defaults{{42, notRead}, {44, notRead}, {43, notRead}};
    return defaults;
}

// Decides whether WriteCustomerRecord goes on to save, or stops once the fields have been set.
enum class Store { No, Yes };
// Declared ahead because WriteCustomer and WriteCustomerFields use it before its definition, which
// stands in the second unnamed namespace below. Both blocks are the same namespace within this
// translation unit.
TorvSaveStatus WriteCustomerRecord(CTorvAPI& kit, TorvCustomer& customer, bool forceUpdate, Store store);

// Lets Save report refusals straight into the status of the write: a reported code is taken as the
// bit position to clear. It keeps a reference, so the status must outlive it. bitset::reset throws
// std::out_of_range for a position outside 0 to 13, so codes have to stay below torvstatus::count.
class StatusRefusal final : public ITorvSaveRefusal {
public:
    explicit StatusRefusal(TorvSaveStatus& status) : status(status) {}
    void ReportRefusal(int code) override { status.reset(size_t(code)); }

private:
    TorvSaveStatus& status;
};

// Switches the kit's error texts off for as long as it lives.
class QuietKit {
public:
    // The former setting is read before reporting is switched off, so nested use or a kit that was
    // already quiet gets back what it had.
    explicit QuietKit(CTorvAPI& kit) : kit(kit), reporting(kit.IsReportingErrors()) { kit.ReportErrors(false); }
    ~QuietKit() { kit.ReportErrors(reporting); }
    Q_DISABLE_COPY_MOVE(QuietKit)

private:
    CTorvAPI& kit;
    bool reporting;
};

bool SameText(const QString& a, const QString& b)
{
    return CompareTextNoCase(a, b) == 0;
}

// A field without an entry reads as an empty text. The lookup uses find because operator[] would
// insert an entry and cannot be used on a const map.
QString TextOf(const TorvCustomer& customer, int field)
{
    const auto found = customer.texts.find(field);
    return found == customer.texts.end() ? QString() : found->second.text;
}

// Being set is separate from having content: a text that is set but empty is still written, and so
// blanks the field, while a text that is not set leaves the field alone.
bool IsSet(const TorvCustomer& customer, int field)
{
    const auto found = customer.texts.find(field);
    return found != customer.texts.end() && found->second.set;
}

// The common end of an access that lost its connection. The message depends on the kit's setting,
// but the kit is closed either way, because the exception has skipped the Close at the end of the
// caller's try block.
void ReportConnection(CTorvAPI& kit, const CTorvAPIConnectionException& failure)
{
    if (kit.IsReportingConnectionErrors())
        ShowTorvError(failure.error);
    kit.Close();
}

// Deletes only if the record under this number also bears the given name, compared without regard
// to case, so a number that has since gone to another record is left alone. False covers no such
// number, another name, a refused deletion and a lost connection alike.
bool DeleteNamed(CTorvAPI& kit, int table, const QString& number, const QString& name)
{
    try {
        kit.ClearResult();
        kit.Open(table, true);
        QString stored;
        // The order matters: FindString puts the kit on the record from which GetString then reads
        // the name, and a failed step stops the chain before the deletion.
        const bool found = kit.FindString(0, number) && kit.GetString(1, stored) && SameText(stored, name);
        const bool deleted = found && kit.DeleteByString(number);
        kit.Close();
        return deleted;
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
        return false;
    }
}

// Compares the texts with the lengths the kit gives for the open table, so the limits follow the
// installation and are not fixed here. If the connection is lost, the result holds what was found
// up to then, so an empty list does not prove that the check was completed.
QList<TooLongField> CheckLengths(CTorvAPI& kit, int table, std::span<const FieldName> fields, const std::function<QString(int)>& textOf)
{
    QList<TooLongField> tooLong;
    try {
        kit.Open(table, true);
        for (const auto& [field, name] : fields) {
            const int allowed = kit.GetFieldLength(field);
            // A length of zero or less is taken as no limit known, and the field passes. With 10
            // allowed, a text of 10 characters passes and one of 11 is listed. QString::size
            // counts UTF-16 units.
            if (allowed > 0 && textOf(field).size() > allowed)
                tooLong.append({name.toString(), allowed});
        }
        kit.Close();
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
    }
    return tooLong;
}

// The record with the code must exist and, if requiredTrue is given, its boolean field of that
// number must be true. An empty code is accepted before the table is opened, so it needs no
// connection. A lost connection gives false, the same answer as an unknown code.
bool IsCodeInList(CTorvAPI& kit, int table, int field, const QString& code, std::optional<int> requiredTrue)
{
    if (code.isEmpty() || code == u" ")
        return true;
    try {
        kit.Open(table, true);
        bool found = kit.FindString(field, code);
        if (found && requiredTrue)
            found = kit.BoolEquals(*requiredTrue, true);
        kit.Close();
        return found;
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
        return false;
    }
}

CNum4 RoundedTwo(double value)
{
    CNum4 rounded;
    rounded.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, value);
    return rounded;
}

// Tells whether a later source in GetPrices may still supply the discount. PriceLine starts with
// an empty discount, so a line counts as lacking one until a source has filled it.
bool LacksDiscount(const PriceLine& line)
{
    return line.discount.IsInvalid() || line.discount.IsEmpty();
}

// Answer 1, the first button, means that the user has closed the record and wants another try. Any
// other answer gives up the write to the register.
ReportAnswer AskAboutOpenRecord(const QString& number, const QString& programName)
{
    return PMessageBoxInfo(Format(u"%s\r\nPosten går ej att spara eftersom posten är öppen i Kelvo Torvik. Stäng posten i Kelvo Torvik och "
                                  u"välj Försök igen eller välj Avbryt för att enbart spara posten i %s.",
                                  number, programName),
                           u"&Försök igen;Avbryt", 1, 2) == 1
               ? ReportAnswer::Retry
               : ReportAnswer::Stop;
}

// Adds one line to a list kept as plain text, ready for the message. Nothing is filtered, so two
// price lines of one customer add its number twice.
void AddNumber(QString& text, const QString& number)
{
    text += Format(u"> %s\r\n", number);
}

} // namespace

bool DeleteCustomer(CTorvAPI& kit, const QString& number, const QString& name)
{
    return DeleteNamed(kit, Customers, number, name);
}

bool DeleteProject(CTorvAPI& kit, const QString& number, const QString& name)
{
    return DeleteNamed(kit, Projects, number, name);
}

// The name is looked up only if the number is not found, and a hit on either makes the customer
// known. A lost connection also gives false, so false must not be read as proof that the customer
// exists.
bool IsNewCustomer(CTorvAPI& kit, const QString& number, const QString& name)
{
    try {
        kit.Open(Customers, true);
        const bool known = kit.FindString(NumberField, number) || kit.FindString(NameField, name);
        kit.Close();
        return !known;
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
        return false;
    }
}

// Fills in the customer's texts and flags but not its number, which the caller already has. If the
// number is not found, the customer is left untouched; after a lost connection it may be partly
// filled, so use it only when the result is true.
bool ReadCustomer(CTorvAPI& kit, const QString& number, TorvCustomer& customer)
{
    try {
        kit.Open(Customers, true);
        if (!kit.FindString(NumberField, number)) {
            // Leaving early skips the Close at the end, so this path closes the table itself.
            kit.Close();
            return false;
        }
        for (const int field : {1, 38, 7, 22, 36, 31, 32, 12}) {
            // Variant 3 is not asked for field 38, and the map then gets no entry for it.
            // WriteCustomerRecord leaves the field out for that variant too.
            if (field == 38 && kit.IsVariant3())
                continue;
            kit.GetString(field, customer.texts[field]);
        }
        for (const int field : booleanFields) {
            bool value = false;
            const bool read = kit.GetBool(field, value);
            // A failed read leaves the flag as it was, so that the writer can tell an unknown
            // value from false.
            if (read)
                customer.flags[field] = value;
            // The first customer read decides the default, and later ones do not change it. If
            // field 42 is true for that customer, the default becomes 1, and a customer written
            // later without a flag for 42 gets true. If that first read fails, the default becomes
            // -1 and the writer leaves the field alone.
            if (int& fallback = BooleanDefaults()[field]; fallback == notRead)
                fallback = read ? int(value) : readFailed;
        }
        kit.Close();
        return true;
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
        return false;
    }
}

// The sort order is chosen after the table is opened and before the search. As with customers,
// false means either not found or no connection, and after a lost connection the project may be
// partly filled.
bool ReadProject(CTorvAPI& kit, const QString& number, TorvProject& project)
{
    constexpr int projectSortOrder = 23;
    try {
        kit.Open(Projects, true);
        kit.SetSortOrder(projectSortOrder);
        if (!kit.FindString(0, number)) {
            kit.Close();
            return false;
        }
        kit.GetString(0, project.number);
        kit.GetString(1, project.name);
        kit.GetString(10, project.texts[10]);
        kit.GetDateEx(2, project.start);
        kit.GetDateEx(3, project.end);
        kit.GetBool(11, project.finished);
        kit.Close();
        return true;
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
        return false;
    }
}

// Articles are rows of the same PriceRows table that GetPrices searches by price list and article.
// Here the row is found by the number in field 0 alone, under a sort order set for that search.
bool ReadArticle(CTorvAPI& kit, const QString& number, TorvArticle& article)
{
    constexpr int articleSortOrder = 16, flagField = 2;
    try {
        kit.Open(PriceRows, true);
        kit.SetSortOrder(articleSortOrder);
        if (!kit.FindString(0, number)) {
            kit.Close();
            return false;
        }
        for (const int field : {0, 1, 3})
            kit.GetString(field, article.texts[field]);
        kit.GetBool(flagField, article.flag);
        kit.Close();
        return true;
    } catch (const CTorvAPIConnectionException& failure) {
        ReportConnection(kit, failure);
        return false;
    }
}

bool IsCategoryInList(CTorvAPI& kit, const QString& code)
{
    return IsCodeInList(kit, CategoryList, 35, code, std::nullopt);
}

// Being listed is not enough for a seller: boolean field 2 of the row must be true as well.
// Categories have no such condition.
bool IsSellerInList(CTorvAPI& kit, const QString& code)
{
    return IsCodeInList(kit, SellerList, 39, code, 2);
}

QList<TooLongField> CheckCustomerLengths(CTorvAPI& kit, const TorvCustomer& customer)
{
    std::vector<FieldName> fields(std::begin(customerLengths), std::end(customerLengths));
    // Takes off the last entry, field 29, which WriteCustomerRecord does not write for variant 3
    // either. This works on a copy, so the constant table stays complete.
    if (kit.IsVariant3())
        fields.pop_back();
    return CheckLengths(kit, Customers, fields, [&customer](int field) { return TextOf(customer, field); });
}

QList<TooLongField> CheckProjectLengths(CTorvAPI& kit, const TorvProject& project)
{
    // Number and name are members of TorvProject and not entries in its map, so fields 0 and 1 are
    // answered separately. A field missing from the map counts as empty and therefore cannot be
    // too long.
    return CheckLengths(kit, Projects, projectLengths, [&project](int field) {
        if (field == 0)
            return project.number.text;
        if (field == 1)
            return project.name.text;
        const auto found = project.texts.find(field);
        return found == project.texts.end() ? QString() : found->second.text;
    });
}

void ShowLengthMessage(const QList<TooLongField>& tooLong, const QString& programName)
{
    if (tooLong.isEmpty())
        return;
    QString message =
        Format(u"Det finns fält i %s som innehåller fler tecken än vad som kan sparas i Kelvo Torvik. Justera fälten och spara "
               u"på nytt, eller ta bort markeringen i kryssrutan 'Uppdatera posten i Kelvo Torvik', för att enbart spara "
               u"kunden/projektet i %s.\r\n\r\nFälten nedan innehåller för många tecken, tillåtet antal tecken anges efter "
               u"fältnamnet inom parentes.\r\n",
               programName, programName);
    for (const auto& [name, allowed] : tooLong)
        message += Format(u"%s(%d)\r\n", name, allowed);
    WarningBox(message);
}

TorvSaveStatus WriteCustomer(CTorvAPI& kit, TorvCustomer& customer, bool forceUpdate)
{
    return WriteCustomerRecord(kit, customer, forceUpdate, Store::Yes);
}

TorvSaveStatus WriteCustomerFields(CTorvAPI& kit, TorvCustomer& customer, bool forceUpdate)
{
    return WriteCustomerRecord(kit, customer, forceUpdate, Store::No);
}

namespace {

// Finds the customer by number and updates it, or adds it if there is none, then sets the fields
// and saves if asked to. A bit that is still set in the result means that nothing was refused on
// that point. The customer is not const because looking up its flags may add empty entries.
TorvSaveStatus WriteCustomerRecord(CTorvAPI& kit, TorvCustomer& customer, bool forceUpdate, Store store)
{
    using namespace torvstatus;
    TorvSaveStatus status;
    status.set();
    try {
        kit.Open(Customers, true);
        if (kit.FindString(NumberField, TextOf(customer, NumberField))) {
            QString name, orgNumber;
            kit.GetString(NameField, name);
            kit.GetString(OrgNumberField, orgNumber);
            // Guards against overwriting another customer that has the same number. A difference
            // in either name or organisation number stops the write before any field is touched,
            // and the caller can ask the user and call again with forceUpdate. Case is ignored, so
            // "ABC" and "abc" count as the same name.
            if (!forceUpdate && (!SameText(name, TextOf(customer, NameField)) || !SameText(orgNumber, TextOf(customer, OrgNumberField)))) {
                status.reset(NameOrOrgNumberDiffers);
                kit.Close();
                return status;
            }
            kit.SetUpdateMode();
        } else {
            kit.SetAddMode();
        }
        {
            // The inner block ends before Close, which puts the kit's reporting back first. If an
            // exception is thrown inside, unwinding restores it before the handler runs.
            const QuietKit quiet(kit);
            std::vector<int> fields(std::begin(customerTexts), std::end(customerTexts));
            // Adds the fields that depend on the edition. Variant 3 gets none of 29, 33, 34 and
            // 38, variant 2 gets 29 and 34 but not 33, and the others get 29, 34 and 33. For all
            // but variant 3, field 38 joins them if it is set and fits; a longer text is left out
            // whole, not cut off.
            if (!kit.IsVariant3()) {
                fields.insert(fields.end(), {29, 34});
                if (!kit.IsVariant2())
                    fields.push_back(33);
                if (IsSet(customer, 38) && TextOf(customer, 38).size() <= kit.GetFieldLength(38))
                    fields.push_back(38);
            }
            // Pairs the fields that the caller has validated with the bit that reports them. The
            // bool is true for a valid value.
            const std::pair<int, std::pair<bool, Flag>> checked[] = {{BankgiroField, {customer.bankgiroValid, Flag::Bankgiro}},
                                                                     {PlusgiroField, {customer.plusgiroValid, Flag::Plusgiro}},
                                                                     {OrgNumberField, {customer.orgNumberValid, Flag::OrgNumber}}};
            for (const int field : fields) {
                if (!IsSet(customer, field))
                    continue;
                const auto refused = std::ranges::find_if(checked, [field](const auto& entry) { return entry.first == field; });
                // Finding the field in the table only means that it has a validity mark; it is
                // refused if that mark is false. A refused field is skipped and its bit cleared,
                // while the loop goes on so that one pass gathers all such refusals.
                if (refused != std::end(checked) && !refused->second.first) {
                    status.reset(refused->second.second);
                    continue;
                }
                kit.SetString(field, TextOf(customer, field));
            }
            for (const int field : booleanFields) {
                // A missing flag gives an empty optional. The field then takes the default
                // remembered by ReadCustomer, or is not written at all if that default is -1 or
                // -2.
                const std::optional<bool> value = customer.flags[field];
                if (value)
                    kit.SetBool(field, *value);
                else if (const int fallback = BooleanDefaults()[field]; fallback >= 0)
                    kit.SetBool(field, fallback != 0);
            }
            StatusRefusal refusal(status);
            // Save runs only while all bits are still set, so one refused field keeps the whole
            // record from being stored. During Save, the refusal object may clear further bits
            // through its reference to the status, next to the Stored bit that is cleared when
            // Save returns false.
            if (store == Store::Yes && status.all() && !kit.Save(refusal))
                status.reset(Stored);
        }
        kit.Close();
    } catch (const CTorvAPIConnectionException& failure) {
        status.reset(Reached);
        ReportConnection(kit, failure);
    }
    return status;
}

} // namespace

// Works like the customer write, but compares name and customer, and may save twice: once to
// reopen a finished project and once for the new values. NameOrOrgNumberDiffers here stands for a
// different name or customer.
TorvSaveStatus WriteProject(CTorvAPI& kit, const TorvProject& project, bool forceUpdate)
{
    using namespace torvstatus;
    TorvSaveStatus status;
    status.set();
    try {
        kit.Open(Projects, true);
        StatusRefusal refusal(status);
        // Lives to the end of the try block, so both saves and the early returns are covered.
        const QuietKit quiet(kit);
        if (kit.FindString(0, project.number.text)) {
            QString name, customer;
            kit.GetString(1, name);
            kit.GetString(6, customer);
            if (!forceUpdate && (!SameText(name, project.name.text) || !SameText(customer, project.customer.text))) {
                status.reset(NameOrOrgNumberDiffers);
                kit.Close();
                return status;
            }
            kit.SetUpdateMode();
            bool finishedThere = false;
            kit.GetBool(11, finishedThere);
            // Applies only when the stored project is finished and the given one is not. If this
            // first save fails, the projectFinished bit is cleared, and ReportProjectStatus then
            // asks the user to lift the mark by hand and retry.
            if (finishedThere && !project.finished) {
                // Reopened first, since Kelvo Torvik stores nothing on a finished project.
                kit.SetBool(11, false);
                if (!kit.Save(refusal)) {
                    status.reset(projectFinished);
                    kit.Close();
                    return status;
                }
                // Field 12 gets a default-constructed date once the project is open again. It goes
                // to the register with the second save.
                kit.SetDate(12, CPDateEx());
            }
        } else {
            kit.SetAddMode();
        }
        // The dates and the finished mark are written whatever they hold, since they carry no set
        // mark. Texts are written only if set, so an unset one leaves the stored value as it is.
        kit.SetDate(2, project.start);
        kit.SetDate(3, project.end);
        for (const auto& [field, text] : {std::pair{0, project.number}, std::pair{1, project.name}, std::pair{6, project.customer}})
            if (text.set)
                kit.SetString(field, text.text);
        for (const auto& [field, text] : project.texts)
            if (text.set)
                kit.SetString(field, text.text);
        kit.SetBool(11, project.finished);
        if (!kit.Save(refusal))
            status.reset(Stored);
        kit.Close();
    } catch (const CTorvAPIConnectionException& failure) {
        status.reset(Reached);
        ReportConnection(kit, failure);
    }
    return status;
}

// Turns the cleared bits into messages and tells the caller what to do next: write again with
// forceUpdate, try the same write again, stop, or carry on. A differing name and an open record
// are dealt with first and return at once; the other refusals can each show a message in turn. The
// customer may be changed, so that another write uses the values the register holds.
ReportAnswer ReportCustomerStatus(const TorvSaveStatus& status, TorvCustomer& customer, const TorvCustomer& stored,
                                  const QString& programName)
{
    using namespace torvstatus;
    const QString number = TextOf(customer, NumberField);
    if (!status[NameOrOrgNumberDiffers])
        return PMessageBoxInfo(Format(u"Kund nr %s\r\nKundens namn eller organisationsnummer är ett annat i Kelvo Torvik, vill du ändå "
                                      u"uppdatera kunden i Kelvo Torvik?",
                                      number),
                               u"&Ja;&Nej", 1, 2) == 1
                   ? ReportAnswer::WriteAgainForced
                   : ReportAnswer::Stop;
    if (!status[RecordOpen])
        return AskAboutOpenRecord(number, programName);
    if (!status[LongSignature] && !customer.manager.isEmpty())
        WarningBox(Format(u"En kundansvarig kan inte ha fler än 8 tecken i sin signatur om kunden ska gå att spara i Kelvo Torvik. Kunden "
                          u"kommer enbart att sparas i %s.",
                          programName));
    const struct {
        Flag flag;
        int field;
        QStringView fatal, kept;
    } countries[] = {
        {Flag::Country, CountryField,
         u"Angivet land kan inte sparas i Kelvo Torvik eftersom det inte finns upplagt i listan. Posten kan inte sparas.",
         u"Angivet land kan inte sparas i Kelvo Torvik eftersom det inte finns upplagt i listan. Övriga uppgifter kommer dock att sparas."},
        {Flag::DeliveryCountry, DeliveryCountryField,
         u"Angivet leveransland kan inte sparas i Kelvo Torvik eftersom det inte finns upplagt i listan. Posten kan inte sparas.",
         u"Angivet leveransland kan inte sparas i Kelvo Torvik eftersom det inte finns upplagt i listan. Övriga uppgifter kommer dock att "
         u"sparas."}};
    for (const auto& [flag, field, fatal, kept] : countries) {
        if (status[flag])
            continue;
        // If the refused country is already the stored one, there is nothing to fall back on, and
        // the report stops. Otherwise the stored country replaces the refused one: with "A"
        // refused and "B" stored, the customer now holds "B". Should "B" be refused on the next
        // write, this test is met and the exchange ends.
        if (SameText(TextOf(customer, field), TextOf(stored, field))) {
            WarningBox(fatal);
            return ReportAnswer::Stop;
        }
        WarningBox(kept);
        customer.texts[field] = {TextOf(stored, field), true};
    }
    if (!status[Flag::Category])
        WarningBox(u"Angiven kundkategori kan inte sparas i Kelvo Torvik eftersom det inte finns upplagt i listan. Övriga uppgifter kommer "
                   u"dock att sparas.");
    if (!status[ManagerAsSeller] && !customer.manager.isEmpty())
        WarningBox(u"Angiven kundansvarig kan inte sparas som säljare i Kelvo Torvik eftersom den ej finns upplagd där. Övriga uppgifter "
                   u"kommer dock att sparas.");
    if (!status[Flag::OrgNumber]) {
        WarningBox(
            u"Angivet organisationsnummer kan inte sparas i Kelvo Torvik eftersom det är felaktigt. Övriga uppgifter kommer dock att "
            u"sparas.");
        // Puts back the stored organisation number, marked as set, in place of the refused one.
        customer.texts[OrgNumberField] = {TextOf(stored, OrgNumberField), true};
    }
    if (!status[Flag::Bankgiro])
        WarningBox(u"Angivet bankgiro kan inte sparas i Kelvo Torvik eftersom det är felaktigt. Övriga uppgifter kommer dock att sparas.");
    if (!status[Flag::Plusgiro])
        WarningBox(u"Angivet plusgiro kan inte sparas i Kelvo Torvik eftersom det är felaktigt. Övriga uppgifter kommer dock att sparas.");
    return status[Stored] && status[Reached] ? ReportAnswer::Done : ReportAnswer::Stop;
}

// The first cleared bit in this order decides: different name or customer, finished, open. One
// question is shown at most, and without any of these the answer follows from the Stored and
// Reached bits, with no message.
ReportAnswer ReportProjectStatus(const TorvSaveStatus& status, const QString& projectNumber, const QString& programName)
{
    using namespace torvstatus;
    if (!status[NameOrOrgNumberDiffers])
        return PMessageBoxInfo(Format(u"Projekt nr: %s\r\nProjektets kund eller namn är ett annat i Kelvo Torvik, vill du fortfarande "
                                      u"uppdatera projektet i Kelvo Torvik?",
                                      projectNumber),
                               u"&Ja;&Nej", 1, 2) == 1
                   ? ReportAnswer::WriteAgainForced
                   : ReportAnswer::Stop;
    if (!status[projectFinished])
        return PMessageBoxInfo(Format(u"Posten går ej att spara eftersom Projektet har markerats som Avslutat i Kelvo Torvik. Kryssa ur "
                                      u"Avslutat i Kelvo Torvik och välj Försök igen eller välj Avbryt för att enbart spara posten i %s.",
                                      programName),
                               u"&Försök igen;Avbryt", 1, 2) == 1
                   ? ReportAnswer::Retry
                   : ReportAnswer::Stop;
    if (!status[RecordOpen])
        return AskAboutOpenRecord(projectNumber, programName);
    return status[Stored] && status[Reached] ? ReportAnswer::Done : ReportAnswer::Stop;
}

// The price and the share are each rounded to two decimals before they are multiplied, and the
// result is rounded again. A price of 100 with discount 15 gives the share 0.15 and the result
// 85.00; discount 12.5 gives the share 0.13 and the result 87.00. An empty or invalid discount
// leaves the rounded price as it is.
CNum2 DiscountedPrice(double price, const CNum& discount)
{
    CNum2 whole;
    whole.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, price);
    double share = 0;
    if (!discount.IsInvalid() && !discount.IsEmpty())
        share = RoundedTwo(discount.ToDouble() / 100).ToDouble();
    CNum2 result;
    const double value = whole.ToDouble() * (1 - share);
    // Infinite, not-a-number and very large values are kept out of the conversion to CNum2. The
    // result is then 0 marked as invalid, so callers have to check IsInvalid before they use the
    // number.
    if (!std::isfinite(value) || std::abs(value) > 9e12) {
        result = 0;
        result.SetInvalid();
        return result;
    }
    result.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, value);
    return result;
}

// Works in two stages: first it finds a price list and discount for the lines, then the price and
// cost for that list and article. Sources are asked in order of precedence, and later ones only
// fill gaps. The lines are changed in place through pointers that must not be null and stay the
// caller's. After a lost connection ok is false, the error is kept for ReportPriceResult, and
// lines already filled keep their values.
PriceResult GetPrices(CTorvAPI& kit, QList<PriceLine*>& lines)
{
    PriceResult result;
    // Picks the lines with a first code anew at each call, so it must be used after the customer
    // pass, which sets those codes.
    const auto withCode = [&lines] {
        QList<PriceLine*> chosen;
        for (PriceLine* line : lines)
            if (!line->firstCode.isEmpty())
                chosen << line;
        return chosen;
    };
    try {
        kit.Open(Customers, true);
        for (PriceLine* line : lines) {
            if (!kit.FindString(NumberField, line->customer)) {
                AddNumber(result.missingCustomers, line->customer);
                continue;
            }
            QString code;
            kit.GetString(40, code);
            // A customer with a code gets the price list through the tables below, so a missing
            // list is not yet reported here. Without a code, field 14 is the only source, and an
            // empty one is reported at once.
            if (!code.isEmpty()) {
                line->firstCode = code;
            } else {
                kit.GetString(14, line->priceList);
                if (line->priceList.isEmpty())
                    AddNumber(result.customersWithoutPriceList, line->customer);
            }
            double discount = 0;
            // The customer's own discount comes first. Once it is taken, LacksDiscount keeps the
            // later tables from replacing it.
            if (kit.GetDouble(41, discount))
                line->discount = RoundedTwo(discount);
        }
        kit.Close();
        if (!withCode().isEmpty()) {
            kit.Open(PriceRows, true);
            // The article's third code is fetched now because the second search in CodeRows needs
            // it.
            for (PriceLine* line : withCode())
                if (kit.FindString(0, line->article))
                    kit.GetString(8, line->thirdCode);
            kit.Close();

            kit.Open(CodeRows, true);
            // Takes from the current row only what the line still lacks, so an earlier source
            // wins. A line may get its price list from one row and its discount from another.
            const auto takeRow = [&kit](PriceLine& line) {
                if (line.priceList.isEmpty())
                    kit.GetString(4, line.priceList);
                double discount = 0;
                if (LacksDiscount(line) && kit.GetDouble(5, discount))
                    line.discount = RoundedTwo(discount);
            };
            kit.SetSortOrder(112);
            // The search for the article itself comes before the one for its third code, so the
            // narrower row takes precedence. Field 3 tells the two kinds of row apart: false here,
            // true in the search below.
            for (PriceLine* line : withCode())
                if (kit.FindStringPair(0, line->firstCode, 2, line->article) && kit.BoolEquals(3, false))
                    takeRow(*line);
            // The wider search is skipped when all lines with a code already have both a price
            // list and a discount.
            if (std::ranges::any_of(withCode(), [](const PriceLine* line) { return line->priceList.isEmpty() || LacksDiscount(*line); })) {
                kit.SetSortOrder(111);
                for (PriceLine* line : withCode())
                    if (kit.FindStringPair(0, line->firstCode, 1, line->thirdCode) && kit.BoolEquals(3, true))
                        takeRow(*line);
            }
            kit.Close();

            kit.Open(DiscountRows, true);
            for (PriceLine* line : withCode()) {
                // The last source goes by the customer's code alone. A line that still has no
                // price list after this is reported, since no other table is left to ask.
                if (line->priceList.isEmpty() && kit.FindString(1, line->firstCode))
                    kit.GetString(0, line->priceList);
                double discount = 0;
                if (LacksDiscount(*line) && kit.FindString(1, line->firstCode) && kit.GetDouble(2, discount))
                    line->discount = RoundedTwo(discount);
                if (line->priceList.isEmpty())
                    AddNumber(result.customersWithoutPriceList, line->customer);
            }
            kit.Close();
        }
    } catch (const CTorvAPIConnectionException& failure) {
        result.ok = false;
        result.error = failure.error;
        kit.Close();
        return result;
    }
    try {
        kit.Open(PriceRows, true);
        for (PriceLine* line : lines) {
            // Lines without a price list, or without a row for this list and article, are passed
            // over, and their price and cost stay as the caller gave them.
            if (line->priceList.isEmpty() || !kit.FindStringPair(7, line->priceList, 0, line->article))
                continue;
            double price = 0, cost = 0;
            kit.GetDouble(4, price);
            // The cost is in field 6 for variant 3 and in field 5 otherwise. Unlike the price, it
            // takes no discount.
            kit.GetDouble(kit.IsVariant3() ? 6 : 5, cost);
            line->cost.AssignDoubleRounded(Rounding::HalfAwayFromZero, 2, cost);
            line->price = DiscountedPrice(price, line->discount);
        }
        kit.Close();
    } catch (const CTorvAPIConnectionException& failure) {
        result.ok = false;
        result.error = failure.error;
        kit.Close();
    }
    return result;
}

// Shows one message for the most pressing problem: a lost connection, then missing customers, then
// customers without a price list, then missing articles. Lesser problems in the same result are
// not mentioned. With none of these, the result's error goes to ShowTorvError, and the hint about
// F1 is left out.
void ReportPriceResult(const PriceResult& result)
{
    constexpr QStringView noContact = u"Kontakt saknas med Kelvo Torvik, priser och kostnader kan därför inte hämtas. Kontrollera "
                                      u"företagsinställningar för integration och att datorn med Torvik är påslagen.";
    QString message;
    if (!result.ok) {
        message = result.error.text.isEmpty()
                      ? noContact.toString()
                      : Format(u"%s\r\n%s%s%s%d", noContact, u"Meddelande: ", result.error.text, u"\nFelkod: ", result.error.code);
    } else if (!result.missingCustomers.isEmpty()) {
        message = Format(u"Pris och kalkylkostnad kan inte hämtas för kunder som saknas i Kelvo Torvik. \r\nFöljande kunder saknas i Kelvo "
                         u"Torvik: \r\n%s",
                         result.missingCustomers);
    } else if (!result.customersWithoutPriceList.isEmpty()) {
        message = Format(u"Det finns kunder som inte är knutna till någon prislista i Kelvo Torvik, pris och kalkylkostnad kan därför inte "
                         u"hämtas för dessa kunder. \r\nFöljande kunder saknar prislista: \r\n%s",
                         result.customersWithoutPriceList);
    } else if (!result.missingArticles.isEmpty()) {
        message = Format(u"Följande artiklar finns inte upplagda i Kelvo Torvik: \r\n%s", result.missingArticles);
    } else {
        ShowTorvError(result.error);
        return;
    }
    WarningBox(message + QStringLiteral("\r\n\r\nTryck F1 för ytterligare hjälp."));
}
