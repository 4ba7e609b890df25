/*
 * Reads and writes the closing's text files, warning the user where a file fails, and answers
 * small questions from the books that are passed in. Nothing is remembered between calls: the
 * answers about company form, framework and language follow the settings as they stand at the
 * call.
 */
#include "closing/model/ClosingServices.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "closing/model/Books.h"

std::optional<QString> ReadTextFile(const QString& folder, const QString& name, MissingFile missing)
{
    // No value means that the file was not read; one that was read gives a value even when its
    // text is empty.
    const QString path = folder + name;
    if (const std::optional<QByteArray> bytes = ReadWholeFile(path))
        return DecodeText(*bytes);
    if (missing == MissingFile::Warn)
        PMessageBoxWarning(Format(u"Hittar ej filen '%s'.", path));
    return {};
}

bool WriteTextFile(const QString& folder, const QString& name, const QString& text)
{
    // A text that cannot be encoded is turned down before any write is tried, and gives the same
    // warning as a failed write.
    if (CanEncodeText(text) && WriteFileSafely(QString(folder + name), EncodeText(text)))
        return true;
    PMessageBoxWarning(Format(u"Kan ej spara '%s%s'.", folder, name));
    return false;
}

QString NextCommaToken(QStringView text, int& position)
{
    if (text.isEmpty() || position < 0) {
        position = -1;
        return {};
    }
    const QString token = text.mid(position).toString().section(',', 0, 0);
    // With "a,b" the position goes from 0 to 2 and then to 3, the end. It stays there, and further
    // calls return empty tokens, so a caller's loop has to compare the position with the text's
    // length.
    position = int(std::min(position + token.size() + 1, text.size()));
    return token;
}

QString GetFileVersionText()
{
    const QString version = GetProgramVersionString(u"FileVersion");
    // Cuts at the last space. Without one, lastIndexOf gives -1 and left returns the whole text.
    return version.left(version.lastIndexOf(' '));
}

QString GetLastInfoLineDateKey()
{
    return "LastInfoLineDate";
}

QString GetCompanyFormName(CompanyType type)
{
    switch (type) {
    case CompanyType::LimitedCompany: return "Aktiebolag, ekonomisk förening";
    case CompanyType::NonProfit: return "Ideell förening, stiftelse";
    case CompanyType::Partnership: return "Handels-/kommanditbolag";
    case CompanyType::SoleTrader: return "Enskild firma";
    default: return "Ingen företagsform vald";
    }
}

QString GetCompanyFormNameFromText(QStringView code)
{
    CInt number;
    number.SetFromText(code);
    // "2" gives the name for NonProfit; a number outside the enumeration, such as "9", gets the
    // text for no chosen form.
    return number.IsValid() ? GetCompanyFormName(CompanyType(number.GetValue())) : QString();
}

bool DataFolderHasClosing(const Books& books)
{
    return std::ranges::any_of(ListFolders(books.company.DataFolder),
                               [](const QString& folder) { return FileExists(AppendPath(folder, u"BIN/BLKDATA.BIN")); });
}

bool IsK2TradingPartnership(const Books& books)
{
    return books.closing.framework == RuleSet::K2 && books.company.KundTyp == CompanyType::Partnership;
}

bool WantsEnglishAnnualReport(const Books& books)
{
    const ClosingSettings& closing = books.closing;
    // The stored choice of English is overruled here but not cleared, so it counts again when the
    // framework or the digital closing changes.
    return !(closing.framework == RuleSet::K3 && closing.digitalClosing) && closing.annualReportInEnglish.GetValue() == 1;
}
