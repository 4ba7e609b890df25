/*
 * Decides what happens when a closing saved by an earlier program version is opened: convert it,
 * hand it to the old program or stop. ConfirmOldClosingConversion looks up the format version and
 * lets a Conversion put the questions; true means that the read goes on and false that it ends.
 * The path to the old program steers the dialogue, since without one the user can just convert or
 * cancel. Starting the old program also ends the read here, and under the bureau product its start
 * files are restored first.
 */
#include "closing/older/OldPrograms.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/BokfData.h"

#include <QProcess>

namespace {

// The ranges are inclusive and join without gaps from 4 to 186, so format 110 finds version 2011.
// A gap would let closings of that format be converted without a question. The first row names no
// program file, so its path can come from the setting alone.
constexpr OldProgram oldPrograms[] = {
    {4, 37, u"en tidigare version", u"ExePathOld", u""},
    {38, 46, u"version 2001", u"ExePath2001", u"Vallkor2001.exe"},
    {47, 53, u"version 2002", u"ExePath2002", u"Vallkor2002.exe"},
    {54, 57, u"version 2003", u"ExePath2003", u"Vallkor2003.exe"},
    {58, 61, u"version 2004", u"ExePath2004", u"Vallkor2004.exe"},
    {62, 69, u"version 2005", u"ExePath2005", u"Vallkor2005.exe"},
    {70, 73, u"version 2006", u"ExePath2006", u"Vallkor2006.exe"},
    {74, 88, u"version 2007", u"ExePath2007", u"Vallkor2007.exe"},
    {89, 98, u"version 2008", u"ExePath2008", u"Vallkor2008.exe"},
    {99, 102, u"version 2009", u"ExePath2009", u"Vallkor2009.exe"},
    {103, 106, u"version 2010", u"ExePath2010", u"Vallkor2010.exe"},
    {107, 116, u"version 2011", u"ExePath2011", u"Vallkor2011.exe"},
    {117, 119, u"version 2012", u"ExePath2012", u"Vallkor2012.exe"},
    {120, 133, u"version 2013", u"ExePath2013", u"Vallkor2013.exe"},
    {134, 135, u"version 2014", u"ExePath2014", u"Vallkor2014.exe"},
    {136, 141, u"version 2015", u"ExePath2015", u"Vallkor2015.exe"},
    {142, 145, u"version 2016", u"ExePath2016", u"Vallkor2016.exe"},
    {146, 150, u"version 2017", u"ExePath2017", u"Vallkor2017.exe"},
    {151, 153, u"version 2018", u"ExePath2018", u"Vallkor2018.exe"},
    {154, 172, u"version 2019", u"ExePath2019", u"Vallkor2019.exe"},
    {173, 186, u"version 2020", u"ExePath2020", u"Vallkor2020.exe"},
};

constexpr int versionsWithNamedProgram = 33; // from here the very old question names the program year

enum HelpContext { ConvertHelp = 98615, OldOrConvertHelp = 98616, StartOldHelp = 98617 };
enum class Answer { OldProgram, Convert, Cancel };
enum class Check { Passed, AskAgain, Refused };

// The name of the program year, and what follows.
QString Saved(const OldProgram& program, QStringView rest)
{
    return Format(u"Vallkoret är sparat med %s av Kelvo Vallkor.", program.shownName.toString()) + rest.toString();
}

QString FindProgramPath(const OldProgram& program)
{
    // The path in the settings goes before the registered one. An empty result is what makes
    // Confirm offer conversion without the old program.
    const QString path = ReadSettingString(program.settingsKey);
    if (!path.isEmpty() || program.programFile.isEmpty())
        return path;
    return GetRegisteredProgramPath(program.programFile);
}

// The question is asked again after the help button.
int AskWithHelp(const QString& text, QStringView captions, int defaultButton, int cancelButton, int helpButton, int helpContext)
{
    for (;;) {
        const int answer = PMessageBox(text, captions, BoxIcon::Question, defaultButton, cancelButton);
        if (answer != helpButton)
            return answer;
        ShowHelpContext(helpContext);
    }
}

class Conversion {
public:
    // The lookup is dereferenced at once, so the version must lie in the table;
    // ConfirmOldClosingConversion tests that before it creates the object. Options and path are
    // kept as references, which suits an object that lives for one call.
    Conversion(CBokfData& data, const ReadDataOptions& options, int version, const QString& dataFilePath)
        : data(data), options(options), version(version), dataFilePath(dataFilePath), program(*FindOldProgram(version))
    {}

    bool Confirm(bool electronicFilingBlocks);

private:
    bool AskOldOrConvert(const QString& path, bool electronicFilingBlocks);
    Check CheckCompanyType();
    bool MayConvert() const;
    bool ConfirmWithoutOldProgram();
    bool ConfirmLocked() const;
    void StartOldProgram(const QString& path) const;
    bool AskBeforeVeryOldProgram() const;
    QStringList ProgramArguments() const;

    CBokfData& data;
    const ReadDataOptions& options;
    const int version;
    const QString& dataFilePath;
    const OldProgram& program;
};

bool Conversion::Confirm(bool electronicFilingBlocks)
{
    const QString path = FindProgramPath(program);
    if (options.refuseOld) {
        PMessageBoxWarning(Saved(program, u"\n\nFör att hämta uppgifter från vallkoret måste det först konverteras.\n"
                                          u"Öppna vallkoret i senaste version av Kelvo Vallkor och slutför konverteringen."));
        return false;
    }
    const bool goOn = path.isEmpty() ? ConfirmWithoutOldProgram() : AskOldOrConvert(path, electronicFilingBlocks);
    // The question about a locked closing comes last, so it is not put to a user who has already
    // cancelled or chosen the old program.
    return goOn && ConfirmLocked();
}

// False when the read is to stop.
bool Conversion::AskOldOrConvert(const QString& path, bool electronicFilingBlocks)
{
    // A closing with electronic K2 filing gets no button for converting, which shifts the numbers
    // of the buttons after it.
    const bool filed = data.books.closing.electronicK2Filing;
    for (;;) {
        const int answer =
            filed ? AskWithHelp(Saved(program, u"\nEtt K2 vallkor med elektronisk årsredovisning kan endast öppnas i gammal version."),
                                u"&Gammal version;Avbryt;&Hjälp", 1, 2, 3, OldOrConvertHelp)
                  : AskWithHelp(Saved(program, u"\nVill du öppna vallkoret i den gamla programversionen eller konvertera det och öppna "
                                               u"det i aktuell version?"),
                                u"&Gammal version;&Konvertera;Avbryt;&Hjälp", 1, 3, 4, OldOrConvertHelp);
        // Button 2 is Cancel for a filed closing but Convert for the others, so the answer cannot
        // be read without that flag.
        const Answer chosen = answer == 1 ? Answer::OldProgram : (!filed && answer == 2) ? Answer::Convert : Answer::Cancel;
        if (chosen == Answer::OldProgram) {
            StartOldProgram(path);
            // The read stops here even if the old program did not start or the user declined its
            // instructions.
            return false;
        }
        if (chosen == Answer::Cancel)
            return false;
        if (electronicFilingBlocks) {
            PMessageBoxWarning(u"Du har valt att lämna in din årsredovisning elektroniskt via e-räkenskap.\n"
                               u"Från och med version 2011.1 stödjer vi endast Bolagsverkets nya inlämningsförfarande via "
                               u"avskriftslösning.\nFör att du ska kunna lämna in din årsredovisning via fil får du öppna vallkoret i den "
                               u"gamla programversionen.\n\nFör mer information läs versionsnyheter som finns under hjälpmenyn i "
                               u"programmet.");
            // Back to the first question: while electronicFilingBlocks is set, the loop can be
            // left by the old program or by cancelling, not by converting.
            continue;
        }
        // A company type that was not chosen leads back to the question, while a refusal ends the
        // read.
        if (const Check typed = CheckCompanyType(); typed != Check::AskAgain)
            return typed == Check::Passed;
    }
}

Check Conversion::CheckCompanyType()
{
    const CKHAppData& company = data.books.company;
    if (company.IsStandalone() && !options.companyFolder.isEmpty()) {
        const std::optional<CompanyFile> stored = ReadCompanyFile(options.companyFolder);
        // Both a missing company file and one without a type lead to the selection dialog; the
        // name is passed on when the file gave one.
        if (!stored || stored->type <= CompanyType::None) {
            const QString name = stored ? stored->name : QString();
            // Without windows there is nobody to ask, which counts as no type chosen.
            if (!data.windows || !data.windows->SelectCompanyType(options.companyFolder, options.closingNameText, name).has_value())
                return Check::AskAgain;
        }
    }
    // Under the bureau product the type belongs to that product and cannot be chosen here, so the
    // user is told where to enter it. Automated runs go on without it.
    if (!company.IsStandalone() && company.KundTyp <= CompanyType::None && !IsAutomationMode()) {
        PMessageBoxWarning(Format(u"Man måste ange företagsform i %s för att kunna öppna ett vallkor.", company.Produktnamn.GetText()));
        return Check::Refused;
    }
    return MayConvert() ? Check::Passed : Check::Refused;
}

// Converting writes the closing in the new format, which a bureau client opened for reading only may not do.
bool Conversion::MayConvert() const
{
    if (data.books.company.IsStandalone() || data.books.startData.LasSkriv)
        return true;
    PMessageBoxWarning(u"Konvertering kan ej göras p g a att Vallkor är öppnat med läsning enbart.");
    return false;
}

// "Öppna ändå" converts the closing as "Konvertera" does, so it needs the same right to write.
bool Conversion::ConfirmWithoutOldProgram()
{
    // Cancel is the default button here, unlike in AskOldOrConvert, because the old program cannot
    // read the closing once it is converted.
    const int answer = AskWithHelp(Saved(program, u"\nOm du öppnar vallkoret i denna version kommer det inte längre att\n"
                                                  u"gå att läsa in i den gamla versionen."),
                                   u"&Öppna ändå;Avbryt;&Hjälp", 2, 2, 3, ConvertHelp);
    return answer == 1 && MayConvert();
}

bool Conversion::ConfirmLocked() const
{
    // Zero means not locked, and no question is needed. Otherwise Cancel is the default, and any
    // answer but the first button stops the read.
    if (data.books.closing.closingLocked.GetValue() == 0)
        return true;
    return PMessageBoxQuestion(u"Observera att vallkoret är låst i den tidigare programversionen.\n"
                               u"Är du säker på att du vill öppna det i denna version och konvertera datafilen ändå?",
                               u"&Öppna;Avbryt", 2, 2) == 1;
}

bool Conversion::AskBeforeVeryOldProgram() const
{
    // From format 33 the text names the program year from the table; below that it tells the user
    // that version 2000.0 will be started instead.
    QString text = version >= versionsWithNamedProgram
                       ? Format(u"Kelvo Vallkor %s kommer att startas. Gör därefter så här:\n\n", program.shownName.toString())
                       : QStringLiteral("Den version som vallkoret senast sparats med finns inte installerad.\nOm du väljer att fortsätta "
                                        "kommer Qelt Vallkor version 2000.0 att startas. Gör sedan så här:\n\n");
    text += u"1. Välj 'Ja - starta Kelvo Vallkor i ett nytt fönster'.\n2. Välj vallkoret på nytt i den lista som visas.\n\n"
            u"Därefter öppnas vallkoret i det nya programfönstret.";
    if (version < versionsWithNamedProgram)
        text += u" Om det görs någon konvertering vid inläsningen får du ett meddelande om det.";
    return AskWithHelp(text, u"&Fortsätt;Avbryt;Hjälp", 1, 2, 3, StartOldHelp) == 1;
}

// The program is given the closing's folder, and under the bureau product also the start argument of the bureau's client.
QStringList Conversion::ProgramArguments() const
{
    const CKHAppData& company = data.books.company;
    const bool bureau = !company.IsStandalone();
    // The file is looked for on disk at this moment, so StartOldProgram must have restored it
    // before it asks for the arguments.
    const bool startFileGood = bureau && !company.StartFilePath.isEmpty() && FileExists(company.StartFilePath);
    QStringList arguments;
    // The very old programs are not given a folder, which is why their users are told to choose
    // the closing again in the list.
    if (version <= lastVeryOldVersion) {
        if (startFileGood)
            arguments << QProcess::splitCommand(company.StartSwitch);
        return arguments;
    }
    // Two cases go without the folder. Format 50 is version 2002: standalone it gets no arguments,
    // under the bureau product the folder and, if the start file exists, the start argument.
    // Format 55 is version 2003 and under the bureau product gets at most the start argument.
    const bool emptied = (program.shownName == u"version 2003" && bureau) || (program.shownName == u"version 2002" && !bureau);
    if (!emptied)
        arguments << GetParentFolder(GetParentFolder(dataFilePath));
    if (startFileGood && !(program.shownName == u"version 2002" && !bureau))
        arguments << QProcess::splitCommand(company.StartSwitch);
    return arguments;
}

void Conversion::StartOldProgram(const QString& path) const
{
    // Asked before the start files are written, so that a user who cancels leaves none behind.
    if (version <= lastVeryOldVersion && !AskBeforeVeryOldProgram())
        return;
    // This program consumed the bureau's start file as it started: the old program reads the client from it again, and the older
    // ones from the line file.
    const CKHAppData& company = data.books.company;
    const bool handedOn = !company.IsStandalone() && company.RestoreStartFile();
    if (handedOn)
        company.WriteLegacyStartFile(GetTokenByChar(company.StartSwitch, 1, u' '));
    if (StartProgram(path, ProgramArguments()))
        return;
    PMessageBoxWarning(Format(u"Kan inte starta '%s'.", path));
    // The files were restored for a program that never started, so they are deleted again. After a
    // successful start they stay, since the old program has yet to read them.
    if (handedOn) {
        DeleteFileChecked(company.StartFilePath);
        DeleteFileChecked(company.LegacyStartFilePath());
    }
}

} // namespace

// Null for a format outside the table, such as 3 or 187, which the caller takes as nothing to ask
// about.
const OldProgram* FindOldProgram(int formatVersion)
{
    for (const OldProgram& program : oldPrograms) {
        if (formatVersion >= program.firstVersion && formatVersion <= program.lastVersion)
            return &program;
    }
    return nullptr;
}

bool ConfirmOldClosingConversion(CBokfData& data, const ReadDataOptions& options, int formatVersion, bool electronicFilingBlocks,
                                 const QString& dataFilePath)
{
    // A read that is not interactive goes on without questions, unless refuseOld is set: then
    // Confirm still runs, shows its warning and answers false.
    if ((!options.interactive && !options.refuseOld) || !FindOldProgram(formatVersion))
        return true;
    return Conversion(data, options, formatVersion, dataFilePath).Confirm(electronicFilingBlocks);
}
