// The start files through which the bureau product hands a client over: "@Param.ini", and the older line file "@Param.dat".

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/KHAppData.h"
#include "closing/model/ProgramFolders.h"

namespace {

using Record = CKHAppData;
using Text = CDString Record::*;

// Counted in bytes. It bounds the copy kept for RestoreStartFile; the key lookups read the file
// itself.
constexpr int longestStartFile = 6000;
constexpr int longestLineFile = 2000;
// Longer values are cut without a message.
constexpr int longestValue = 199;
// Keeps a damaged count from making endless work.
constexpr int mostBoardMembers = 1000;
// WriteLegacyStartFile leaves this many blank lines for each board member.
constexpr int linesPerBoardMember = 13;

// Pairs a key of the start file with the field it fills, as a pointer to member, so that a loop
// over a table can do the assignments.
struct Key {
    QStringView name;
    Text text;
};

// Each read overwrites its field: a key that is missing from the file empties it. AntalStyrelse is
// among them, and the reading of the board depends on it.
constexpr Key plainKeys[] = {{u"KlientExe", &Record::KlientExe},
                             {u"Klient", &Record::Klient},
                             {u"BrantelConnectVer", &Record::BrantelConnectVer},
                             {u"KundNr", &Record::KundNr},
                             {u"KlientData", &Record::KlientData},
                             {u"BureauVer", &Record::BureauVer},
                             {u"ComServer", &Record::ComServer},
                             {u"ComDatabaseInfo", &Record::ComDatabaseInfo},
                             {u"BasDir", &Record::BasDir},
                             {u"Signatur", &Record::Signatur},
                             {u"Rakar", &Record::Rakar},
                             {u"Adress", &Record::Adress},
                             {u"Postadress", &Record::Postadress},
                             {u"Postnummer", &Record::Postnummer},
                             {u"Ort", &Record::Ort},
                             {u"FtgTyp", &Record::FtgTyp},
                             {u"Kontakt", &Record::Kontakt},
                             {u"Besoksadress", &Record::Besoksadress},
                             {u"Telefon", &Record::Telefon},
                             {u"Fax", &Record::Fax},
                             {u"EPost", &Record::EPost},
                             {u"Kategori", &Record::Kategori},
                             {u"Ansvarig", &Record::Ansvarig},
                             {u"AnvandarNamn", &Record::AnvandarNamn},
                             {u"AnvandarEpost", &Record::AnvandarEpost},
                             {u"AntalA", &Record::AntalA},
                             {u"AntalB", &Record::AntalB},
                             {u"RosterA", &Record::RosterA},
                             {u"RosterB", &Record::RosterB},
                             {u"StyrelseOrt", &Record::StyrelseOrt},
                             {u"AntalStyrelse", &Record::AntalStyrelse}};

// Figures written with a decimal point in the file and kept with the local decimal mark.
constexpr Key numberKeys[] = {{u"NominelltA", &Record::NominelltA},
                              {u"NominelltB", &Record::NominelltB},
                              {u"KvinnorNuv", &Record::KvinnorNuv},
                              {u"ManNuv", &Record::ManNuv}};

// When the file has none, the closing's own figures stay.
constexpr Key previousYearKeys[] = {{u"KvinnorFg", &Record::KvinnorFg}, {u"ManFg", &Record::ManFg}};

// The lines of the line file after the token. The one without a text is the organisation number.
constexpr Text lineTexts[] = {&Record::KlientExe, &Record::BasDir,       &Record::KundNr,     nullptr,
                              &Record::Rakar,     &Record::FtgNamn,      &Record::Adress,     &Record::Postadress,
                              &Record::Signatur,  &Record::AnvandarNamn, &Record::FtgTyp,     &Record::ExtraIdNr,
                              &Record::Kontakt,   &Record::Besoksadress, &Record::Telefon,    &Record::Fax,
                              &Record::EPost,     &Record::Kategori,     &Record::Ansvarig,   &Record::AntalA,
                              &Record::AntalB,    &Record::NominelltA,   &Record::NominelltB, &Record::RosterA,
                              &Record::RosterB,   &Record::KvinnorNuv,   &Record::KvinnorFg,  &Record::ManNuv,
                              &Record::ManFg,     &Record::AntalStyrelse};

bool IsText(QStringView value, QStringView wanted)
{
    return CompareTextNoCase(value, wanted) == 0;
}

// The first row that equals the text, case aside, gives the value; a text outside the table gives
// the fallback, so an unknown word does not stop the reading.
template <class Value, size_t Count>
Value LookUp(const std::pair<QStringView, Value> (&table)[Count], QStringView text, Value otherwise)
{
    const auto* found = std::ranges::find_if(table, [text](const auto& row) { return IsText(text, row.first); });
    return found == std::end(table) ? otherwise : found->second;
}

int BoardSize(const Record& record)
{
    // A count of -1 becomes 0, and 5000 becomes 1000.
    return std::clamp(LeadingNumber(record.AntalStyrelse), 0, mostBoardMembers);
}

// Reads from the file on disk, not from the kept copy, so StartFilePath must be set and the file
// must still be there.
QString ReadStartKey(const Record& record, QStringView key, QStringView section = u"Klient")
{
    return ReadIniString(section, key, {}, record.StartFilePath).left(longestValue);
}

QString OrElse(const QString& value, const QString& otherwise)
{
    return value.isEmpty() ? otherwise : value;
}

// Adds one contact to the board, or none: a section without a first name is skipped, and so is a
// person with neither a known role nor a task.
void ReadBoardMember(Record& record, int index)
{
    using enum BoardRole;
    static constexpr std::pair<QStringView, BoardRole> roles[] = {
        {u"Styrelseordf.", Chairman},       {u"Styrelseled.", Member},
        {u"Styrelsesuppleant", Deputy},     {u"Arbetstagarerepr", EmployeeRepresentative},
        {u"Aukt. rev.", AuthorisedAuditor}, {u"Aukt. rev", AuthorisedAuditor},
        {u"Godk. rev.", ApprovedAuditor},   {u"Rev. supp.", DeputyAuditor},
        {u"Rev. supp", DeputyAuditor},      {u"Redovisningskonsult", AccountingConsultant},
        {u"Likvidator", Liquidator},        {u"Likvidatorssuppleant", DeputyLiquidator}};
    static constexpr std::pair<QStringView, BoardTask> tasks[] = {{u"VD", BoardTask::ManagingDirector},
                                                                  {u"vVD", BoardTask::DeputyManagingDirector},
                                                                  {u"Ekonomiansvarig", BoardTask::FinancialManager},
                                                                  {u"Firmatecknare", BoardTask::Signatory}};

    // Sections count from 1, so index 0 reads "Styrelse 1".
    const QString section = Format(u"Styrelse %d", index + 1);
    const auto value = [&](QStringView key) { return ReadStartKey(record, key, section); };
    CStyrelseKontakt contact;
    contact.firstName = value(u"Fornamn");
    if (contact.firstName.isEmpty())
        return;
    contact.lastName = value(u"Efternamn");
    contact.email = value(u"EPost");
    contact.personalNumber.SetText(value(u"PersonNr"), EmptyOrgNo::Allowed);
    contact.role = LookUp(roles, value(u"Styrelseuppdrag"), None);
    bool hasTask = false;
    for (const auto& [key, task] : tasks) {
        // Each task is a key of its own that only the value 1 sets, so one person can hold
        // several.
        if (value(key) == u"1") {
            contact.SetFlag(task);
            hasTask = true;
        }
    }
    // The start file does not say who signs the annual report: those whom the program ticks when the role and tasks are chosen.
    contact.SignByRoleAndTask();
    // A managing director with no listed role is still kept.
    if (hasTask || contact.role != None)
        record.Board.Add(contact);
}

// The start file does not carry the marks that are set in this program.
void CarryMarksOver(const CStyrelseKontaktArray& before, CStyrelseKontaktArray& board)
{
    using enum BoardRole;
    // Finds who held the mark before, and then the same person on the new board by personal
    // number. Null when nobody held it or when that person is gone.
    const auto formerHolder = [&](BoardTask task) {
        const CStyrelseKontakt* holder = before.FindByFlag(task);
        return holder ? board.FindByPersonalNumber(holder->personalNumber) : nullptr;
    };
    // The mark follows the person only into a role that allows it: an examiner who is now listed
    // as an auditor does not get it back.
    if (auto* contact = formerHolder(BoardTask::Examiner); contact && contact->HasRole({Chairman, Member, Deputy}))
        contact->SetFlag(BoardTask::Examiner);
    if (auto* contact = formerHolder(BoardTask::PrincipalAuditor); contact && contact->HasRole({AuthorisedAuditor, ApprovedAuditor}))
        contact->SetFlag(BoardTask::PrincipalAuditor);
    // This mark follows the person whatever the role.
    if (auto* contact = formerHolder(BoardTask::CertificateSigner))
        contact->SetFlag(BoardTask::CertificateSigner);
}

// Rebuilds the whole board from the file. AntalStyrelse must have been read before, since it
// decides how many sections are tried.
void ReadBoardMembers(Record& record, StartRead occasion)
{
    // Must be a copy, as the board is emptied on the next line and the former marks are looked up
    // afterwards.
    const CStyrelseKontaktArray before = record.Board;
    record.Board.RemoveAll();
    for (int index = 0; index < BoardSize(record); ++index)
        ReadBoardMember(record, index);
    if (occasion == StartRead::Again)
        CarryMarksOver(before, record.Board);
}

// Fills the record from the section Klient. Where a key is missing, the plain and number fields
// become empty, the figures of the previous year stay, and a few names fall back on another key or
// a fixed text.
void ReadClientKeys(Record& record)
{
    const auto value = [&record](QStringView key) { return ReadStartKey(record, key); };
    for (const auto& [key, text] : plainKeys)
        record.*text = value(key);
    for (const auto& [key, text] : numberKeys)
        record.*text = DotToLocalDecimal(value(key));
    for (const auto& [key, text] : previousYearKeys)
        record.*text = OrElse(DotToLocalDecimal(value(key)), record.*text);
    record.Produktnamn = OrElse(value(u"Produktnamn"), "Qelt Ostrom");
    record.NuvRakarLong = OrElse(value(u"NuvRakarLong"), value(u"RakarLong"));
    record.FtgNamn = OrElse(value(u"FtgNamn"), value(u"Namn"));
    record.OrgNr.SetText(value(u"OrgNr"), EmptyOrgNo::Allowed);
    // Refines the mode that ReadStartData has already set to Bureau, so that assignment must come
    // before this one.
    if (record.Klient == u"BrantelConnect")
        record.startMode = StartMode::ConnectedBureau;
}

// False, after a message, for a client that the program does not handle.
bool ReadStartFile(Record& record, StartRead occasion)
{
    static constexpr std::pair<QStringView, CompanyType> companyTypes[] = {
        {u"S", CompanyType::NonProfit}, {u"H", CompanyType::Partnership}, {u"E", CompanyType::SoleTrader}};

    // Comes first: the message below names the product, and the board needs the member count.
    ReadClientKeys(record);
    const QString companyType = ReadStartKey(record, u"KundTyp");
    // The record has already taken the client's keys when this refuses the client; ReadStartData
    // then returns before it deletes the files.
    if (IsText(companyType, u"P")) {
        const QString& product = record.Produktnamn;
        PMessageBoxWarning(Format(u"Du har i %s valt företagsform; Privatperson. Detta hanteras inte i Kelvo Vallkor. Ändra till någon av "
                                  u"företagsformerna Aktiebolag, ekonomisk förening, Ideell förening, stiftelse, Handels-/kommanditbolag "
                                  u"eller Enskild firma i %s och öppna Kelvo Vallkor igen.",
                                  product, product));
        return false;
    }
    // Letters outside the table, and a missing key, count as a limited company.
    record.KundTyp = LookUp(companyTypes, companyType, CompanyType::LimitedCompany);
    ReadBoardMembers(record, occasion);
    record.BokforingExe = ReadStartKey(record, u"BokforingExe");
    record.BokforingDir = ReadStartKey(record, u"BokforingDir");
    record.BokforingConnectInfo = ReadStartKey(record, u"BokforingConnectInfo");
    record.DatabasTyp = IsText(ReadStartKey(record, u"DatabasTyp"), u"S");
    // Only W, in either case, sets it; a missing key leaves it false.
    record.LasSkriv = IsText(ReadStartKey(record, u"LasSkriv"), u"W");
    record.PrintedName = record.FtgNamn;
    record.GUID = ReadStartKey(record, u"GUID", u"Byra");
    return true;
}

void ReadLineFile(Record& record, const QString& path)
{
    // A missing file reads as empty, and then the record is left untouched.
    const QByteArray bytes = ReadWholeFile(path).value_or(QByteArray()).left(longestLineFile);
    if (bytes.isEmpty())
        return;
    const QStringList lines = DecodeText(bytes).split("\r\n");
    for (int line = 1; const Text text : lineTexts) {
        const QString value = lines.value(line++);
        if (text)
            record.*text = value;
        else
            record.OrgNr.SetText(value, EmptyOrgNo::Allowed);
    }
    record.ExtraIdNr = CPOrgNo(record.ExtraIdNr).ToText();
    // The product, the write mark and the bookkeeping paths are fixed values, not read from the
    // file.
    record.Produktnamn = QStringLiteral("Qelt Ostromhanterare");
    record.LasSkriv = true;
    record.BokforingExe = QStringLiteral("c:\\PROGRAM FILES\\QELT\\QELTTVK\\QELTTVK.exe");
    record.BokforingDir = QStringLiteral("c:\\PROGRAM FILES\\QELT\\QELTTVK\\ftg1\\");
    record.PrintedName = record.FtgNamn;
}

// The switch is: -k token folder
QString FolderOfSwitch(const QString& startSwitch)
{
    // Everything after the second space is the folder, so it may itself contain spaces: -k 17
    // "C:\My data" gives C:\My data with a closing separator. An empty folder stays empty, which
    // the caller takes as an incomplete switch.
    QString folder = startSwitch.section(u' ', 2);
    if (folder.size() >= 2 && folder.startsWith(u'"') && folder.endsWith(u'"'))
        folder = folder.mid(1, folder.size() - 2);
    return folder.isEmpty() ? folder : AppendPathWithSlash(folder);
}

} // namespace

// Cuts the command line in two at the first argument that begins with -k: the switch and all that
// follows it go to switchPart, and the text before it stays. With no such argument both texts are
// left as they were.
bool SplitStartSwitch(QString& commandLine, QString& switchPart)
{
    bool quoted = false;
    for (qsizetype position = 0; position < commandLine.size(); ++position) {
        // Each quotation mark flips the state, so a -k inside a quoted path is passed over.
        quoted = quoted != (commandLine[position] == u'"');
        const bool startsArgument = !quoted && (position == 0 || commandLine[position - 1] == u' ');
        // The prefix is matched in either case, but ReadStartData goes on to demand exactly -k as
        // the first word.
        if (startsArgument && QStringView(commandLine).mid(position).startsWith(u"-k", Qt::CaseInsensitive)) {
            switchPart = commandLine.mid(position);
            commandLine = TrimmedRight(commandLine.left(position));
            return true;
        }
    }
    return false;
}

// Decides how the program starts. Without a switch it runs standalone on its own data folder. With
// one, the start file is sought in the folder that the switch names, and its token must equal the
// one in the switch; the record is filled even when they differ, so the caller has to go by the
// result.
StartResult CKHAppData::ReadStartData(QString& commandLine, StartRead occasion)
{
    // Cleared first, so that RestoreStartFile and WriteLegacyStartFile do nothing after a start
    // that found no start file.
    StartFilePath.clear();
    StartFileText.clear();
    if (QString switchPart; SplitStartSwitch(commandLine, switchPart)) {
        StartSwitch = switchPart;
    } else {
        startMode = StartMode::Standalone;
        DataFolder = GetDataFilesFolder();
        CreateFolderPath(DataFolder);
        return StartResult::Started;
    }

    startMode = StartMode::Bureau;
    DataFolder = FolderOfSwitch(StartSwitch);
    const QString token = GetTokenByChar(StartSwitch, 1, u' ');
    if (GetTokenByChar(StartSwitch, 0, u' ') != u"-k" || token.isEmpty() || DataFolder.isEmpty())
        return StartResult::NoStartData;

    const QString startFile = AppendPath(DataFolder, u"@Param.ini");
    const QString lineFile = AppendPath(DataFolder, u"@Param.dat");
    const auto bytes = ReadWholeFile(startFile);
    if (!bytes) {
        // The line file has no token to match, so it fills the record without permitting the start.
        ReadLineFile(*this, lineFile);
        DeleteFileChecked(lineFile);
        return StartResult::NoStartData;
    }

    // Must be set before the first ReadStartKey, which takes its file from here.
    StartFilePath = startFile;
    // Kept because the file is deleted below; RestoreStartFile writes this copy back.
    StartFileText = bytes->left(longestStartFile);
    const bool tokenMatches = ReadStartKey(*this, u"StartParam") == token;
    if (!ReadStartFile(*this, occasion))
        return StartResult::Refused;
    // Both files go even when the token did not match, but only after all keys have been read from
    // the start file.
    for (const QString& consumed : {startFile, lineFile})
        DeleteFileChecked(consumed);
    // A matching token is not enough: KlientExe and KundNr must be filled as well.
    return tokenMatches && !KlientExe.isEmpty() && !KundNr.isEmpty() ? StartResult::Started : StartResult::NoStartData;
}

bool CKHAppData::RestoreStartFile() const
{
    // Also false when no start file has been read, as there is nothing to put back.
    return !StartFilePath.isEmpty() && WriteFileSafely(StartFilePath, StartFileText);
}

// Writes its lines from the same table that ReadLineFile reads by, so the two agree on the order.
// A change to that table changes both.
bool CKHAppData::WriteLegacyStartFile(const QString& token) const
{
    if (StartFilePath.isEmpty())
        return false;
    QStringList lines{token};
    for (const Text text : lineTexts)
        lines.append(text ? QString(this->*text) : OrgNr.ToText());
    // The board members are not written out, but their room is: three members give 39 empty lines,
    // so the last three lines stand where a reader that goes by the member count expects them.
    lines.resize(lines.size() + BoardSize(*this) * linesPerBoardMember);
    lines << (LasSkriv ? "W" : "R") << BokforingExe << BokforingDir;
    return WriteFileSafely(LegacyStartFilePath(), EncodeText(lines.join("\r\n") + "\r\n"));
}

QString CKHAppData::LegacyStartFilePath() const
{
    return StartFilePath.isEmpty() ? QString() : AppendPath(GetFolderOfPath(StartFilePath), u"@Param.Dat");
}
