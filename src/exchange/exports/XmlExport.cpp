/*
 * Builds one XML document from the closing and from files that other exports have put in the
 * export folder, and delivers it as a text or as a file. WriteXmlDocument sets the order of the
 * sections and sends them to an XmlOutput, so both forms get the same content. The SIE, tax and
 * statement files are not written here, so ExportTaxProgramFile and WriteGroupExportFiles have to
 * run first for their sections to match the closing. WriteXmlExport adds the choice of path, the
 * messages and the result around this.
 */
#include "exchange/exports/XmlExport.h"

#include "Util/PUtil/files/Base64.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/store/BokfData.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/GroupExport.h"
#include "exchange/exports/RealEstateBasis.h"
#include "exchange/exports/TaxProgramExport.h"
#include "exchange/exports/XmlSections.h"
#include "report/annual/control/LinkReferenceExport.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Holds the one folder that the setter and the getter below share. It is created at the first call
// and stays empty until it is set.
QString& AutomationFolder()
{
    static QString folder;
    return folder;
}

// An empty text for other types makes the caller leave out the CompanyType element.
QString CompanyTypeText(CompanyType type)
{
    switch (type) {
    case CompanyType::LimitedCompany: return QStringLiteral("AB");
    case CompanyType::NonProfit: return QStringLiteral("Stiftelse");
    case CompanyType::Partnership: return QStringLiteral("HB");
    case CompanyType::SoleTrader: return QStringLiteral("Enskild");
    default: return {};
    }
}

// The list is indexed by the numeric value of AmountUnit, so its order must follow the
// enumeration. A value outside the list gives "kr".
QString UnitText(AmountUnit unit)
{
    static const QStringList texts{"kr", "kkr", "Mkr", "SEK", "Euro", "H Euro", "T Euro", "Tkr"};
    return texts.value(static_cast<int>(unit), QStringLiteral("kr"));
}

// Where the document goes as it is made: a text, or the file, encoded a piece at a time.
class XmlOutput {
public:
    virtual ~XmlOutput() = default;
    virtual void Append(QStringView text) = 0;
    // Bytes of ASCII alone, which both texts and the file's code page hold as they are.
    virtual void AppendAscii(QByteArrayView bytes) = 0;
    // A part that could not be read whole: the document would be cut.
    void Fail() { failed = true; }
    bool Failed() const { return failed; }

private:
    // Once set it stays set, so a failure in an early part still counts when the file is
    // committed.
    bool failed = false;
};

// Keeps the whole document in memory, the encoded SIE file included.
class TextOutput : public XmlOutput {
public:
    void Append(QStringView piece) override { text += piece; }
    void AppendAscii(QByteArrayView bytes) override { text += QLatin1StringView(bytes); }

    QString text;
};

// Writes under a temporary name and renames over the old file only when every piece was written.
class FileOutput : public XmlOutput {
public:
    explicit FileOutput(const QString& path) : file(path) {}

    void Append(QStringView piece) override
    {
        pending += piece;
        // Checked after the piece is added, so a batch can be larger than pieceSize, but a piece
        // is not split and no character is cut in two before encoding.
        if (pending.size() >= pieceSize)
            WritePending();
    }

    void AppendAscii(QByteArrayView bytes) override
    {
        // Text that is waiting must reach the file first, or the Base64 would land ahead of the
        // tag that opens its attribute.
        WritePending();
        file.Write(bytes);
    }

    bool Commit()
    {
        // The end of the document is usually shorter than pieceSize and is still waiting here.
        WritePending();
        // A document marked as cut is thrown away before the commit, so that it does not replace
        // the old file.
        if (Failed())
            file.Discard();
        return file.Commit();
    }

private:
    static constexpr qsizetype pieceSize = 1 << 20;

    void WritePending()
    {
        file.Write(EncodeText(pending));
        // Empties the text but keeps its buffer for the next batch.
        pending.resize(0);
    }

    SafeFile file;
    QString pending;
};

// The SIE file whole in Base64, read and encoded in pieces of a size divisible by three, so that the pieces join without padding.
void WriteFilesSection(const CBokfData& data, const QString& sieFile, XmlOutput& out)
{
    // Without imported vouchers the element is present but empty, and the SIE file is not opened.
    if (!data.books.closing.HasImportedVouchers()) {
        out.Append(u"<Files></Files>");
        return;
    }
    QFile file(ResolvePath(sieFile));
    // Returning before the opening tag leaves the document well-formed, without a Files element.
    // This does not mark the output as failed, unlike a read that breaks off further down.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    out.Append(u"<Files><SieFile Content='");
    // 786432 bytes, which Base64 turns into exactly 1048576 characters without padding. A size not
    // divisible by three would put '=' in the middle of the content.
    constexpr qint64 pieceSize = 3 << 18;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (qint64 read; (read = file.read(piece.data(), pieceSize)) > 0;)
        out.AppendAscii(Base64Encode(QByteArrayView(piece.constData(), read)));
    // The loop ends both at the end of the file (0) and at an error (-1), so the error has to be
    // asked for afterwards.
    if (file.error() != QFile::NoError)
        out.Fail();
    out.Append(u"'/></Files>");
}

QString XmlFileName(const CBokfData& data)
{
    const CBaseBokfData& closing = data.books.closing;
    return Format(u"VKR%s %s.xml", closing.GetOrgNumber(), closing.ThisYear().periodEnd.ToStringFullYear(u'-'));
}

// Used both by the document and by the warning about missing rates, so that the user is not warned
// about a section that is left out. A sole trader, or a company without a type, gets the section
// in the audit variant only.
bool HasTaxSection(const Books& books, XmlExportVariant variant)
{
    const CompanyType type = books.company.KundTyp;
    return variant == XmlExportVariant::Audit || (type != CompanyType::SoleTrader && type != CompanyType::None);
}

} // namespace

// A closing after the program's last year finds none of the rates, so that the receiving program is not left to take them as 0.
QString DescribeMissingRealEstateRates(const CBokfData& data, XmlExportVariant variant)
{
    if (!HasTaxSection(data.books, variant))
        return {};
    const std::vector<RateOfYear> missing = MissingRealEstateRates(data);
    if (missing.empty())
        return {};
    return Format(u"Underlaget för fastighetsskatt och fastighetsavgift: Procentfilen saknar %s.\n\nExportfilen har ingen procentsats "
                  u"för det som saknas. Ange satserna i programmet som läser filen.",
                  DescribeMissingRates(data.books, missing));
}

namespace {

void WriteXmlDocument(CBokfData& data, XmlExportVariant variant, XmlOutput& out)
{
    const Books& books = data.books;
    const CBaseBokfData& closing = books.closing;
    // A fiscal year ending in 2025 gives BeskAr 2025 and TaxAr 2026.
    const int fiscalYear = closing.ThisYear().end.GetYear();
    CPXMLWriter xml;
    xml.Append(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Export Program=\"Kelvo Vallkor\"");
    xml.WriteAttribute(u"Version", GetProgramVersionString(u"FileVersion"));
    xml.WriteAttribute(u"Skapad", CPDate().ToStringFullYear(u'-'));
    xml.WriteAttributeRaw(u"TaxAr", QString::number(fiscalYear + 1));
    xml.WriteAttributeRaw(u"BeskAr", QString::number(fiscalYear));
    xml.WriteAttribute(u"ArTyp", GetAnnualReportActText(books));
    xml.Append(u'>');
    const CompanyType type = books.company.KundTyp;
    if (const QString typeText = CompanyTypeText(type); !typeText.isEmpty())
        xml.WriteElement(u"CompanyType", typeText);

    // From here each section goes straight to the output; the writer above holds just the head of
    // the document.
    out.Append(xml.text);
    const QString sieFile = GetTaxExportSieFilePath(data);
    out.Append(WriteSieSection(books, sieFile));
    if (HasTaxSection(books, variant))
        out.Append(WriteTaxSection(GetTaxExportFilePath(data), WriteRealEstateTaxBasis(data)));
    const QString folder = GetExportFolder(books);
    out.Append(WriteStatementSection(u"BalansR", folder + groupBalanceSheetFileName.toString()));
    out.Append(WriteStatementSection(u"ResultatR", folder + groupIncomeStatementFileName.toString()));
    out.Append(WriteStatementSection(u"ResultatRFunk", folder + groupFunctionStatementFileName.toString()));

    // Named once because the opening and the closing tag must agree.
    constexpr QStringView references = u"ArsRedovisningKopplingsRefNot";
    out.Append(Format(u"<%s Enhet=\"%s\" XBRL=\"%s\">", references, UnitText(closing.amountUnit), u"Nej"));
    out.Append(ExportNoteRows(data.GetReport(), data.statements));
    out.Append(Format(u"</%s>", references));
    WriteFilesSection(data, sieFile, out);
    out.Append(u"</Export>");
}

} // namespace

void SetAutomationExportFolder(const QString& folder)
{
    AutomationFolder() = folder;
}

QString GetAutomationExportFolder()
{
    return AutomationFolder();
}

// The audit variant uses the export folder in automation too. For the other variant, automation
// without a folder gives an empty name, which WriteXmlExport reports as a failure.
QString GetXmlExportFileName(const CBokfData& data, XmlExportVariant variant)
{
    if (variant == XmlExportVariant::Audit)
        return GetExportFolder(data.books) + XmlFileName(data);
    if (IsAutomationMode())
        return AutomationFolder().isEmpty() ? QString() : AppendPath(AutomationFolder(), u"VKRCOMXMLExport.xml");
    return data.books.settings.GetSieFolder(SieFolder::Default) + XmlFileName(data);
}

QString BuildXmlExport(CBokfData& data, XmlExportVariant variant)
{
    TextOutput out;
    WriteXmlDocument(data, variant, out);
    return out.text;
}

XmlExportResult WriteXmlExport(CBokfData& data, XmlExportVariant variant, const QString& path, QString* writtenPath)
{
    QString target = path.isEmpty() ? GetXmlExportFileName(data, variant) : path;
    const bool standalone = data.books.company.IsStandalone();
    // The dialog comes up even when the caller gave a path, which then serves as the suggestion.
    // Cancelling returns before anything is written.
    if (standalone && !IsAutomationMode() && variant == XmlExportVariant::OtherPrograms) {
        target = ChooseFileToSave(u"Export till Kelvo Darove/Kelvo Rorezu/Kelvo Didiro", u"Exportfil (*.xml)|*.xml|Alla filer (*.*)|*.*",
                                  target, u"xml");
        if (target.isEmpty())
            return XmlExportResult::Cancelled;
    }
    // An empty target fails before any file is touched, so no disk error is recorded and the
    // message below shows its general text alone.
    const auto written = [&] {
        if (target.isEmpty())
            return false;
        FileOutput out(target);
        WriteXmlDocument(data, variant, out);
        return out.Commit();
    };
    // Drops an error left by an earlier write, which would otherwise be shown as the reason for
    // this failure.
    TakeLastWriteError();
    if (!written()) {
        // A disk that would not take the file, as a full one, is named beside the failure.
        const QString failed = QStringLiteral("Exporten misslyckades. Fil kunde ej skapas.");
        const int error = TakeLastWriteError();
        PMessageBoxWarning(error > 0 ? Format(u"%s\n\n%s", failed, SystemErrorText(error)) : failed);
        return XmlExportResult::Failed;
    }
    // Set only after a successful write; on cancel or failure the caller's variable is left as it
    // was.
    if (writtenPath)
        *writtenPath = target;
    // Missing rates only warn: the file is already in place and the result is still Written.
    if (const QString missing = DescribeMissingRealEstateRates(data, variant); !missing.isEmpty() && !IsAutomationMode())
        PMessageBoxWarning(missing);
    // A user of the standalone program has just chosen the file name, so the path is told only
    // when the program is not standalone.
    if (!standalone && !IsAutomationMode() && variant == XmlExportVariant::OtherPrograms)
        PMessageBoxInfo(Format(u"XML-filen '%s' är klar för att skickas iväg/användas.", target));
    return XmlExportResult::Written;
}
