#pragma once

// The company record: what the bureau product hands over at start, and the company details that a closing keeps.
// The members are named after the keys of the start file.

#include "closing/model/StyrelseKontakt.h"

#include <QByteArray>

enum class StartMode { Standalone, Bureau, ConnectedBureau };

enum class StartResult {
    Started,
    NoStartData,
    // The user has been told why.
    Refused
};

enum class StartRead {
    AtStartUp,
    // Keeps the marks that the user has put on board members.
    Again
};

// A free field of the company details.
struct CUserValue {
    QString name;
    QString value;

    bool operator==(const CUserValue&) const = default;
};

struct CompanyField {
    QString label;
    QString value;
};

class CKHAppData {
public:
    // The indexes of the company fields; the free fields follow from FirstUserField on.
    enum FieldIndex { Employees = 14, EmployeesPreviousYear = 15, Logo = 21, LogoBackground = 22, FirstUserField = 23 };

    // This start of the program. Not saved with the closing.
    StartMode startMode = StartMode::Standalone;
    CDString DataFolder; // the company's folder, with a closing separator
    CDString KlientExe, Produktnamn, BasDir, Klient, BrantelConnectVer;
    CDString KlientData, BureauVer, ComServer, ComDatabaseInfo, GUID;
    CDString Signatur, AnvandarNamn, AnvandarEpost;
    CDString NuvRakarLong;
    CDString BokforingExe, BokforingDir, BokforingConnectInfo;
    bool DatabasTyp = false;
    bool LasSkriv = true; // write access
    QString StartSwitch;
    QString StartFilePath;
    QByteArray StartFileText;
    CompanyType KundTyp = CompanyType::None; // kept in the company file

    // The company.
    CDString KundNr;
    CDOrgNo OrgNr;
    CDString Rakar, FtgNamn, FtgTyp, ExtraIdNr;
    CDString Adress, Postadress, Postnummer, Ort, Besoksadress;
    CDString Kontakt, Telefon, Fax, EPost, Kategori, Ansvarig;
    CDString AntalA, AntalB, NominelltA, NominelltB, RosterA, RosterB;
    CDString KvinnorNuv, KvinnorFg, ManNuv, ManFg;
    CDString StyrelseOrt, AntalStyrelse;
    CStyrelseKontaktArray Board;
    CDString PrintedName; // may have several lines
    CDString LogoSuffix;
    QList<CUserValue> UserValues;

    bool IsStandalone() const { return startMode == StartMode::Standalone; }
    // The bureau product's name in messages, also where no start file named it.
    QString ProductName() const { return Produktnamn.GetText().isEmpty() ? QStringLiteral("Qelt Ostrom") : Produktnamn.GetText(); }
    void CopyFrom(const CKHAppData& other) { *this = other; }

    // The fields that templates refer to by label. Nothing past the last one.
    std::optional<CompanyField> GetCompanyField(int index) const;
    // Only the fixed fields that are entered; others are left alone.
    void SetCompanyField(int index, const QString& value);
    // The index of a fixed field that is not computed, or -1.
    static int FindCompanyField(const QString& label);

    // Cuts the start switch off the command line, and reads and deletes the start file that it names.
    StartResult ReadStartData(QString& commandLine, StartRead occasion = StartRead::AtStartUp);
    // Puts the start file back as it was read.
    bool RestoreStartFile() const;
    // Writes the line file that older program versions start from.
    bool WriteLegacyStartFile(const QString& token) const;
    // Beside the start file; empty when none was read.
    QString LegacyStartFilePath() const;

    // The company's section of the closing file. False when it cannot be written whole, or is cut or damaged.
    bool Save(CPCacheFile& file) const;
    bool Load(CPCacheFile& file);
};

// Moves the first argument that begins with -k or -K, and all after it, to switchPart. False when there is none.
bool SplitStartSwitch(QString& commandLine, QString& switchPart);

QString DotToLocalDecimal(QString text);
QString LocalDecimalToDot(QString text);
