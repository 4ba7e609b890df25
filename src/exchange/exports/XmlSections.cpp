#include "exchange/exports/XmlSections.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Bilingual.h"
#include "closing/model/Books.h"
#include "exchange/exports/TaxProgramExport.h"

namespace {

void WarnUnreadable(const QString& path)
{
    PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path));
}

bool IsCurrentYear(QStringView index)
{
    return index.compare(u"0", Qt::CaseInsensitive) == 0;
}

QString XmlDate(const QString& sieDate)
{
    const CPDate date(sieDate);
    return date.HasDate() ? date.ToStringFullYear(u'-') : QString();
}

// An account below 1000 or in class 9 stands for itself when the chart gives it no base account.
int BaseAccountOf(const CKonto* account, int number, int base)
{
    if (!account)
        return 0;
    if (base != 0)
        return base;
    const bool standsForItself = number < 1000 || (FourDigitAccountNumber(number) >= 9000 && FourDigitAccountNumber(number) <= 9999);
    return standsForItself ? number : 0;
}

struct SieYear {
    QString start;
    QString end;
    QString openingBalances;
    QString closingBalances;

    bool HasBalances() const { return !openingBalances.isEmpty() || !closingBalances.isEmpty(); }
};

QString Balance(QStringView element, const QString& account, const QString& amount)
{
    CPXMLWriter xml;
    xml.Append(u'<');
    xml.Append(element);
    xml.WriteAttribute(u"accountId", account);
    xml.WriteAttribute(u"amount", amount);
    xml.Append(u"/>");
    return xml.text;
}

QString FinancialYearElement(const SieYear& year)
{
    CPXMLWriter xml;
    xml.Append(u"<FinancialYear");
    xml.WriteAttribute(u"start", XmlDate(year.start));
    xml.WriteAttribute(u"end", XmlDate(year.end));
    xml.Append(u'>');
    if (!year.openingBalances.isEmpty())
        xml.Append("<OpeningBalances>" + year.openingBalances + "</OpeningBalances>");
    if (!year.closingBalances.isEmpty())
        xml.Append("<ClosingBalances>" + year.closingBalances + "</ClosingBalances>");
    xml.Append(u"</FinancialYear>");
    return xml.text;
}

} // namespace

QString WriteSieSection(const Books& books, const QString& sieFile)
{
    enum Keyword { Konto, Sru, Ub, Res, Ib, Rar, Program, Gen, Fnamn, Orgnr, Kptyp, Ver };
    CPXMLWriter xml;
    xml.Append(u"<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\"");
    xml.WriteAttributeRaw(u"SIEType", u"1");
    xml.Append(u'>');

    CSieFile file(SieEncoding::Oem);
    const bool opened = file.OpenForRead(sieFile);
    if (!opened)
        WarnUnreadable(sieFile);
    QString version, created, companyName, orgNumber, chartType = QStringLiteral("BAS95");
    QString accountNumber, accountName;
    bool headerWritten = false;
    bool accountListOpen = false;
    std::array<SieYear, 2> years; // the previous, then the current
    QString line;
    // The vouchers come last in the file, after all that the section takes from it: a million rows need not be read.
    bool reading = opened;
    while (reading && file.ReadLine(line)) {
        switch (SieKeywordIndex(line, u"KONTO\tSRU\tUB\tRES\tIB\tRAR\tPROGRAM\tGEN\tFNAMN\tORGNR\tKPTYP\tVER")) {
        case Konto:
            if (!accountListOpen) {
                xml.Append(u"<FileInfo");
                xml.WriteAttribute(u"createdBy", books.company.Signatur);
                xml.WriteAttribute(u"softwareProduct", u"Kelvo Vallkor");
                xml.WriteAttribute(u"softwareVersion", version);
                xml.WriteAttribute(u"createdDate", XmlDate(created));
                xml.Append(u"/><Company");
                xml.WriteAttribute(u"id", u"");
                xml.WriteAttribute(u"name", companyName);
                xml.WriteAttribute(u"organizationalnumber", orgNumber);
                xml.Append(u"/><Accounting><Accounts");
                xml.WriteAttribute(u"chartOfAccountsType", chartType);
                xml.Append(u'>');
                headerWritten = accountListOpen = true;
            }
            accountNumber = SieGetField(line, 1);
            accountName = SieGetField(line, 2);
            break;
        case Sru: {
            const int number = accountNumber.toInt();
            const CKonto* account = books.accounts.FindAccount(number);
            xml.Append(u"<Account");
            xml.WriteAttribute(u"accountId", accountNumber);
            xml.WriteAttribute(u"accountName", accountName);
            xml.WriteAttribute(u"sru1", SieGetField(line, 2));
            xml.WriteAttributeRaw(u"baseAccountId", QString::number(BaseAccountOf(account, number, account ? account->BASKONTO : 0)));
            if (const int credit = BaseAccountOf(account, number, account ? account->BASKONTOKR : 0); credit != 0)
                xml.WriteAttributeRaw(u"baseAccountIdK", QString::number(credit));
            xml.Append(u"/>");
            break;
        }
        case Ub:
        case Res:
        case Ib: {
            if (accountListOpen) {
                xml.Append(u"</Accounts>");
                accountListOpen = false;
            }
            SieYear& year = years[IsCurrentYear(SieGetField(line, 1)) ? 1 : 0];
            const bool opening = SieKeywordIndex(line, u"KONTO\tSRU\tUB\tRES\tIB") == Ib;
            (opening ? year.openingBalances : year.closingBalances) +=
                Balance(opening ? u"OpeningBalance" : u"ClosingBalance", SieGetField(line, 2), SieGetField(line, 3));
            break;
        }
        case Rar: {
            SieYear& year = years[IsCurrentYear(SieGetField(line, 1)) ? 1 : 0];
            year.start = SieGetField(line, 2);
            year.end = SieGetField(line, 3);
            break;
        }
        case Program: version = SieGetField(line, 2); break;
        case Gen: created = SieGetField(line, 1); break;
        case Fnamn: companyName = SieGetField(line, 1); break;
        case Orgnr: orgNumber = SieGetField(line, 1); break;
        case Kptyp: chartType = SieGetField(line, 1); break;
        case Ver: reading = false; break;
        default: break;
        }
    }
    if (accountListOpen)
        xml.Append(u"</Accounts>");
    xml.Append(u"<FinancialYears>");
    for (const SieYear& year : years) {
        if (year.HasBalances())
            xml.Append(FinancialYearElement(year));
    }
    xml.Append(u"</FinancialYears>");
    if (headerWritten)
        xml.Append(u"</Accounting>");
    xml.Append(u"</SIE>");
    return xml.text;
}

QString WriteTaxSection(const QString& taxFile, const QString& realEstateBasis)
{
    enum Keyword { Section = 9, FieldAmount = 10, End = 11 };
    CPXMLWriter xml;
    xml.Append(u"<Skatt>");
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(taxFile))
        WarnUnreadable(taxFile);
    else {
        bool appendixListOpen = false;
        bool fieldBlockOpen = false;
        QString line;
        bool reading = true;
        while (reading && file.ReadLine(line)) {
            switch (SieKeywordIndex(line, u"PROGRAM\tFORMAT\tGEN\tTYP\tFNR\tORGNR\tFNAMN\tRAR\tTAXAR\tSEKTION\tSRUSALDO\tSLUT\tSIEFIL")) {
            case Section: {
                const QString kind = SieGetField(line, 1);
                if (kind == u"BILAGA") {
                    if (!appendixListOpen)
                        xml.Append(u"<Bilagor>");
                    appendixListOpen = true;
                    xml.Append(u"<Bilaga");
                    // The mark is the tax program's instruction; the element carries the text itself.
                    const QString text = SieGetField(line, 2);
                    xml.WriteAttribute(u"Text", text.startsWith(ownAppendixTextMark) ? text.mid(ownAppendixTextMark.size()) : text);
                    xml.WriteAttribute(u"BilagaNr", SieGetField(line, 3));
                    xml.Append(u'>');
                    break;
                }
                if (appendixListOpen)
                    xml.Append(u"</Bilagor>");
                appendixListOpen = false;
                if (kind == u"SRUHBLK") {
                    fieldBlockOpen = true;
                    xml.Append(u"<SruHBlk");
                    xml.WriteAttribute(u"Text", SieGetField(line, 2));
                    xml.Append(u'>');
                }
                break;
            }
            case FieldAmount:
                xml.Append(u"<SruSaldo");
                xml.WriteAttribute(u"Ar", SieGetField(line, 1));
                xml.WriteAttribute(u"SruKod", SieGetField(line, 2));
                xml.WriteAttribute(u"Belopp", SieGetField(line, 3));
                xml.Append(u"/>");
                break;
            case End:
                if (SieGetField(line, 1).isEmpty()) {
                    reading = false;
                    break;
                }
                if (appendixListOpen)
                    xml.Append(u"</Bilaga>");
                if (fieldBlockOpen)
                    xml.Append(u"</SruHBlk>");
                fieldBlockOpen = false;
                break;
            default: break;
            }
        }
    }
    xml.Append(realEstateBasis);
    xml.Append(u"</Skatt>");
    return xml.text;
}

QString ToXmlAttributeName(QStringView keyword)
{
    QString name = keyword.toString().remove(u'#');
    for (QChar& c : name) {
        if (c == u'Å' || c == u'Ä')
            c = u'A';
        else if (c == u'å' || c == u'ä')
            c = u'a';
        else if (c == u'Ö')
            c = u'O';
        else if (c == u'ö')
            c = u'o';
    }
    name = name.toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString WriteStatementSection(QStringView element, const QString& statementFile)
{
    QString text = "<" + element.toString() + ">";
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(statementFile))
        WarnUnreadable(statementFile);
    else {
        QString row;
        QStringList names;
        int rowNumber = 0;
        const auto endRow = [&] {
            if (!row.isEmpty())
                text += row + "/>";
            row.clear();
        };
        QString line;
        while (file.ReadLine(line)) {
            const QString keyword = SieGetField(line, 0).remove(u'#');
            if (keyword == u"RUBRIK" || keyword == u"SUMMA" || keyword == u"LINJE" || keyword == u"TOMRAD" || keyword == u"SIDBRYT") {
                endRow();
                names.clear();
                CPXMLWriter xml;
                xml.Append(u"<Rad");
                xml.WriteAttributeRaw(u"Nr", QString::number(++rowNumber));
                xml.WriteAttribute(u"Typ", keyword);
                xml.WriteAttribute(u"Text", SplitBilingualText(SieGetField(line, 1)).swedish);
                xml.Append(u' ');
                row = xml.text;
            } else if (keyword == u"FILSLUT") {
                endRow();
                break;
            } else if (keyword != u"SLUT" && !row.isEmpty()) {
                QString name = ToXmlAttributeName(keyword);
                QString value;
                if (name.compare(u"Tillagg", Qt::CaseInsensitive) == 0) {
                    value = SieGetField(line, 2);
                    if (SieGetField(line, 1) == u"-1")
                        name += QStringLiteral("FG");
                } else {
                    value = SieGetField(line, 1);
                    if (value.isEmpty())
                        value = QStringLiteral("1");
                    while (names.contains(name))
                        name += QStringLiteral("FG");
                }
                names.append(name);
                row += name + "='" + value + "' ";
            }
        }
    }
    return text + "</" + element.toString() + ">";
}
