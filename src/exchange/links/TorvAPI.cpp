#include "exchange/links/TorvAPI.h"

#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"

#include <cmath>
#include <span>

namespace {

constexpr QStringView appPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QeltTvk.exe";
constexpr int textBufferSize = 160, errorTextSize = 500, pathBufferSize = 260;

constexpr int tableIdMap[16] = {0, 10, 27, 20, 19, 18, 1, 21, 34, 8, 9, 0, 6, 67, 64, 62};

struct FieldMap {
    int kitTable;
    int size;
    std::initializer_list<std::pair<int, int>> entries; // none: the identity
};

const FieldMap fieldMaps[] = {
    {0, 47, {{0, 0},   {1, 1},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 70},  {8, 9},   {9, 10},  {10, 11}, {11, 22},
             {12, 25}, {14, 43}, {15, 62}, {16, 68}, {17, 12}, {18, 13}, {19, 14}, {20, 16}, {21, 17}, {22, 71}, {23, 15}, {24, 69},
             {25, 19}, {26, 20}, {27, 21}, {28, 59}, {29, 58}, {30, 48}, {31, 23}, {32, 24}, {33, 2},  {34, 27}, {35, 0},  {36, 26},
             {38, 28}, {39, 0},  {40, 39}, {41, 45}, {42, 78}, {43, 41}, {44, 61}, {45, 88}, {46, 90}}},
    {1, 9, {{0, 0}, {1, 1}, {2, 6}, {3, 7}, {4, 45}, {5, 46}, {6, 39}, {7, 44}, {8, 4}}},
    {6,
     105,
     {{0, 0},
      {3, 3},
      {6, 6},
      {7, 7},
      {8, 8},
      {13, 13},
      {14, 14},
      {15, 15},
      {35, 35},
      {36, 36},
      {60, 60},
      {61, 61},
      {96, 96},
      {97, 97},
      {98, 98},
      {99, 99}}},
    {8, 41, {}},
    {10, 13, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 9}, {10, 10}, {11, 20}, {12, 4}}},
    {21, 3, {{0, 2}, {1, 0}, {2, 4}}},
    {27, 2, {{0, 0}, {1, 11}}},
    {34, 6, {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 5}}},
    {62, 25, {{1, 1}, {2, 2}, {8, 8}, {15, 15}, {23, 23}, {24, 24}}},
    {64,
     42,
     {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 9}, {12, 12}, {15, 15}, {17, 17}, {18, 18}, {32, 32}, {33, 33}, {34, 34}, {37, 37}, {41, 41}}},
    {67, 3, {{0, 0}, {1, 1}, {2, 2}}},
};

bool& KitUnusable()
{
    static bool unusable = false;
    return unusable;
}

QString& CallerName()
{
    static QString name;
    return name;
}

QString ReadAppPathsValue(QStringView name)
{
    return ReadRegistryString(RegistryRoot::LocalMachine, appPathsKey, name).left(pathBufferSize);
}

// A writable ANSI copy of a text with room to spare, for the kit to rewrite.
QByteArray Buffer(QStringView text, int room = pathBufferSize)
{
    QByteArray bytes = EncodeText(text);
    bytes.append(QByteArray(std::max<qsizetype>(room - bytes.size(), 1), '\0'));
    return bytes;
}

QString FromBuffer(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return DecodeText(end < 0 ? bytes : bytes.left(end));
}

} // namespace

void CTorvAPI::SetProgramName(const QString& name)
{
    CallerName() = name;
}

QString CTorvAPI::ProgramName()
{
    return CallerName();
}

int GetTdkAccessValue(const CPDate& today)
{
    return today.GetJulianDay() ^ ReadSettingInt(u"TdkAccessKey", 0);
}

CTorvAPI::CTorvAPI(const QString& programName, const QString& system, const QString& company, bool keep)
    : systemFolder(system), companyPath(company), keepOpen(keep)
{
    SetProgramName(programName);
    KitUnusable() = false;
    reportErrors = !companyPath.isEmpty();
    tableIds.assign(std::begin(tableIdMap), std::end(tableIdMap));
}

CTorvAPI::~CTorvAPI()
{
    if (record && entries.TdkDeleteStruct) {
        entries.TdkDeleteStruct(&result, record);
        CheckResult();
    }
    if (open && entries.TdkClose)
        entries.TdkClose();
    open = false;
}

int CTorvAPI::GetFirstListId(int index) const
{
    if (index < 0 || size_t(index) >= fieldIds.size())
        throw std::invalid_argument("field number outside the table's map");
    return fieldIds[size_t(index)];
}

int CTorvAPI::GetSecondListId(int index) const
{
    if (index < 0 || size_t(index) >= tableIds.size())
        throw std::invalid_argument("table number outside the map");
    return tableIds[size_t(index)];
}

QString CTorvAPI::FindTdkFolder(const QString& fallback) const
{
    for (const QStringView name : {u"TdkDll", u"Path"}) {
        const QString folder = ReadAppPathsValue(name);
        if (!folder.isEmpty() && FileExists(ResolvePath(AppendPath(folder, u"tdk.dll"))))
            return folder;
    }
    WriteDiagnosticLog(u"Can't find tdk.dll in registry.");
    if (fallback.isEmpty())
        return {};
    if (!FileExists(ResolvePath(AppendPath(fallback, u"tdk.dll")))) {
        WriteDiagnosticLog(u"Can't find tdk.dll.");
        return {};
    }
    return fallback;
}

bool CTorvAPI::IsTdkAvailable() const
{
    if (KitUnusable() || systemFolder.isEmpty() || FindTdkFolder(systemFolder).isEmpty())
        return false;
    return IsTorvDataFolder(systemFolder);
}

bool CTorvAPI::LoadTdk()
{
    if (!IsTdkAvailable())
        return true;
    QString folder = FindTdkFolder(systemFolder);
    library = LoadTdkLibrary(AppendPath(folder, u"TDK.dll"));
    if (!library) {
        if (reportErrors)
            WarningBox(u"Ett fel inträffade vid uppkoppling mot Kelvo Torvik.");
        KitUnusable() = true;
        reportErrors = true;
        return false;
    }
    entries.TdkGetVariant = reinterpret_cast<TdkGetVariantCall>(library->Resolve("_TdkGetVariant@20"));
    entries.TdkGetErrorText = reinterpret_cast<TdkGetErrorTextCall>(library->Resolve("_TdkGetErrorText@16"));
    entries.TdkGetCompanyNameEx = reinterpret_cast<TdkGetCompanyNameExCall>(library->Resolve("_TdkGetCompanyNameEx@32"));
    reportErrors = true;
    if (!entries.TdkGetVariant || !entries.TdkGetErrorText) {
        KitUnusable() = true;
        return true;
    }
    if (const int edition = GetTdkVariant(); edition < 1 || edition > 5) {
        entries.TdkGetVariant = nullptr;
        KitUnusable() = true;
        return true;
    }
    BindEntries();
    KitUnusable() = !entries.HasRequired();
    return true;
}

void CTorvAPI::BindEntries()
{
    const auto bind = [this](auto& entry, const char* name) {
        entry = reinterpret_cast<std::decay_t<decltype(entry)>>(library->Resolve(name));
    };
    bind(entries.TdkAdd, "_TdkAdd@4");
    bind(entries.TdkClose, "_TdkClose@0");
    bind(entries.TdkCreateData, "_TdkCreateData@4");
    bind(entries.TdkGetData, "_TdkGetData@16");
    bind(entries.TdkDelete, "_TdkDelete@4");
    bind(entries.TdkFind, "_TdkFind@4");
    bind(entries.TdkFirst, "_TdkFirst@4");
    bind(entries.TdkNext, "_TdkNext@4");
    bind(entries.TdkOpenEx, "_TdkOpenEx@12");
    bind(entries.TdkOpenEx2, "_TdkOpenEx2@20");
    bind(entries.TdkGetStr, "_TdkGetStr@16");
    bind(entries.TdkGetBool, "_TdkGetBool@12");
    bind(entries.TdkGetDouble, "_TdkGetDouble@12");
    bind(entries.TdkGetDate, "_TdkGetDate@12");
    bind(entries.TdkSetStr, "_TdkSetStr@12");
    bind(entries.TdkSetBool, "_TdkSetBool@12");
    bind(entries.TdkSetDouble, "_TdkSetDouble@16");
    bind(entries.TdkSetDate, "_TdkSetDate@12");
    bind(entries.TdkGetLength, "_TdkGetLength@12");
    bind(entries.TdkUpdate, "_TdkUpdate@4");
    bind(entries.TdkSetSortOrder, "_TdkSetSortOrder@8");
    bind(entries.TdkDeleteStruct, "_TdkDeleteStruct@4");
    bind(entries.TdkGetSie, "_TdkGetSie@16");
    bind(entries.TdkGetVersion, "_TdkGetVersion@8");
}

int CTorvAPI::GetTdkVariant()
{
    if (variant != -1)
        return variant;
    if (!entries.TdkGetVariant)
        return -1;
    QByteArray folder = Buffer(systemFolder);
    int answer = -1;
    entries.TdkGetVariant(&result, &answer, 0, 0, 0, folder.data());
    systemFolder = FromBuffer(folder);
    variant = CheckResult() ? answer : -1;
    return variant;
}

void CTorvAPI::Open(int table, bool wrongPathMessage)
{
    if (!open) {
        QByteArray system = Buffer(systemFolder), company = Buffer(companyPath);
        const int access = GetTdkAccessValue(CPDate());
        if (UseExtendedOpen() && entries.TdkOpenEx2)
            entries.TdkOpenEx2(&result, system.data(), company.data(), "", "", access);
        else if (entries.TdkOpenEx)
            entries.TdkOpenEx(&result, system.data(), company.data(), access);
        else
            throw CTorvAPIConnectionException();
        systemFolder = FromBuffer(system);
        companyPath = FromBuffer(company);
        if (result[0] == wrongPath) {
            reportConnectionErrors = false;
            if (wrongPathMessage)
                WarningBox(u"Posten gick inte att spara i Kelvo Torvik eftersom sökvägen till företaget är felaktigt angiven.");
            throw CTorvAPIConnectionException();
        }
        if (CTorvError error = GetLastError(); !error.text.isEmpty())
            throw CTorvAPIConnectionException(std::move(error));
        open = true;
    }
    SelectTable(table);
}

void CTorvAPI::SelectTable(int table)
{
    const int kitTable = GetSecondListId(table);
    if (record) {
        if (entries.TdkDeleteStruct)
            entries.TdkDeleteStruct(&result, record);
        record = 0;
        CheckResult();
    }
    if (kitTable == 18 || kitTable == 19 || kitTable == 20) {
        secondRecord = entries.TdkCreateData ? entries.TdkCreateData(kitTable) : 0;
        return;
    }
    for (const FieldMap& map : fieldMaps) {
        if (map.kitTable != kitTable)
            continue;
        fieldIds.assign(size_t(map.size), 0);
        if (map.entries.size() == 0)
            for (int field = 0; field < map.size; ++field)
                fieldIds[size_t(field)] = field;
        for (const auto& [field, id] : map.entries)
            fieldIds[size_t(field)] = id;
        tableId = kitTable;
        record = entries.TdkCreateData ? entries.TdkCreateData(kitTable) : 0;
        return;
    }
}

void CTorvAPI::Close()
{
    if (keepOpen)
        return;
    if (open && entries.TdkClose)
        entries.TdkClose();
    open = false;
}

void CTorvAPI::ForceClose()
{
    if (open && entries.TdkClose)
        entries.TdkClose();
    open = false;
    keepOpen = true;
}

bool CTorvAPI::First()
{
    if (!entries.TdkFirst)
        return false;
    entries.TdkFirst(&result, record);
    return result[0] != endOfTable && CheckResult();
}

bool CTorvAPI::Next()
{
    if (!entries.TdkNext)
        return false;
    entries.TdkNext(&result, record);
    return result[0] != endOfTable && CheckResult();
}

CTorvError CTorvAPI::GetLastError() const
{
    CTorvError error{.code = result[0]};
    if (error.code != 0 && entries.TdkGetErrorText) {
        QByteArray buffer(errorTextSize + 1, '\0');
        entries.TdkGetErrorText(&result, 0, buffer.data(), errorTextSize);
        error.text = FromBuffer(buffer);
    }
    return error;
}

bool CTorvAPI::CheckResult()
{
    CTorvError error = GetLastError();
    if (error.code == 0 || (error.code == acceptedWithText && !error.text.isEmpty()))
        return true;
    if (reportErrors && !error.text.isEmpty()) {
        if (error.code == exclusiveLock)
            error.text = QStringLiteral("Kan inte låsa företaget exklusivt. Avsluta Kelvo Torvik och försök igen.");
        ShowTorvError(error);
    }
    // A code without a text counts as success.
    return error.text.isEmpty();
}

void ShowTorvError(const CTorvError& error)
{
    if (error.text.isEmpty())
        return;
    QString message =
        QStringLiteral("Fel uppstod vid överföring via Kelvo Torvik.\nMeddelande:  %1 \nFelkod:  %2").arg(error.text).arg(error.code);
    if (error.code == 78)
        message.prepend(u"Kund- eller leverantörsfakturor finns inte skapade i Kelvo Torvik.\n\n");
    else if (error.code == 211)
        message.prepend(u"Du måste ha ver 4.4 eller senare av Kelvo Torvik för att utföra importen.\n\n");
    WarningBox(message);
}

template <class Fetch>
bool CTorvAPI::ReadField(int field, Fetch fetch)
{
    const int kitField = GetFirstListId(field);
    if (!fetch(kitField))
        return false;
    return CheckResult();
}

bool CTorvAPI::GetString(int field, QString& text)
{
    text.clear();
    QByteArray buffer(textBufferSize + 1, '\0');
    return ReadField(field, [&](int kitField) {
        if (!entries.TdkGetStr)
            return false;
        char* pointer = buffer.data();
        entries.TdkGetStr(&result, record, kitField, &pointer, textBufferSize);
        text = FromBuffer(buffer);
        return true;
    });
}

bool CTorvAPI::GetString(int field, OptionalText& text)
{
    text.set = true;
    return GetString(field, text.text);
}

bool CTorvAPI::GetString(int field, CDString& text)
{
    QString read;
    const bool ok = GetString(field, read);
    if (ok)
        text = read;
    return ok;
}

bool CTorvAPI::GetOrgNo(int field, CPOrgNoEx& number)
{
    number.SetText(QString());
    QString read;
    const bool ok = GetString(field, read);
    if (ok && !read.isEmpty())
        number.SetText(read);
    return ok;
}

bool CTorvAPI::GetBool(int field, std::optional<bool>& value)
{
    bool read = false;
    if (!GetBool(field, read))
        return false;
    value = read;
    return true;
}

bool CTorvAPI::GetFlagChar(int field, QChar& flag)
{
    QByteArray buffer(2, '\0');
    const bool read = ReadField(field, [&](int kitField) {
        if (!entries.TdkGetStr)
            return false;
        char* pointer = buffer.data();
        entries.TdkGetStr(&result, record, kitField, &pointer, 1);
        return true;
    });
    flag = buffer[0] ? DecodeChar(buffer[0]) : QChar();
    return read;
}

bool CTorvAPI::GetBool(int field, bool& value)
{
    int raw = 0;
    const bool read = ReadField(field, [&](int kitField) {
        if (!entries.TdkGetBool)
            return false;
        entries.TdkGetBool(&result, record, kitField, &raw);
        return true;
    });
    value = raw != 0;
    return read;
}

bool CTorvAPI::ReadJulianDay(int field, int& julian)
{
    julian = 0;
    return ReadField(field, [&](int kitField) {
        if (!entries.TdkGetDate)
            return false;
        entries.TdkGetDate(&result, record, kitField, &julian);
        return true;
    });
}

bool CTorvAPI::GetDate(int field, CPDate& date)
{
    date = CPDate::Unset();
    int julian = 0;
    if (!ReadJulianDay(field, julian))
        return false;
    date.SetJulianDay(julian);
    return true;
}

bool CTorvAPI::GetDateEx(int field, CPDateEx& date)
{
    date = CPDateEx(CPDate::Unset());
    int julian = 0;
    if (!ReadJulianDay(field, julian))
        return false;
    date.SetJulianDay(julian);
    return true;
}

bool CTorvAPI::GetDouble(int field, double& value)
{
    value = 0;
    return ReadField(field, [&](int kitField) {
        if (!entries.TdkGetDouble)
            return false;
        entries.TdkGetDouble(&result, record, kitField, &value);
        return true;
    });
}

bool CTorvAPI::GetNum(int field, CNum& number)
{
    number = 0;
    number.SetEmpty();
    double value = 0;
    if (!GetDouble(field, value))
        return false;
    number.SetRoundedToWhole(value);
    return true;
}

bool CTorvAPI::GetNum2(int field, CNum2& number)
{
    number = CNum2::Empty();
    double value = 0;
    if (!GetDouble(field, value))
        return false;
    number.AssignDouble(value);
    return true;
}

bool CTorvAPI::GetNumExact(int field, CNum& number)
{
    number = 0;
    number.SetEmpty();
    double value = 0;
    if (!GetDouble(field, value))
        return false;
    number.AssignDoubleRounded(Rounding::HalfAwayFromZero, CNum::maxDecimals, value);
    return true;
}

bool CTorvAPI::FindNumber(double number)
{
    if (!entries.TdkSetDouble || !entries.TdkFind)
        return false;
    entries.TdkSetDouble(&result, record, GetFirstListId(0), number);
    entries.TdkFind(&result, record);
    if (result[0] == notFound)
        return false;
    return result[0] == 0 || CheckResult();
}

bool CTorvAPI::SetSortOrder(int order)
{
    if (!entries.TdkSetSortOrder)
        return false;
    entries.TdkSetSortOrder(&result, record, order);
    return CheckResult();
}

int CTorvAPI::GetNestedItem(int index)
{
    int item = 0;
    if (!entries.TdkGetData)
        return 0;
    entries.TdkGetData(&result, record, 36, index, &item);
    return CheckResult() ? item : 0;
}

bool CTorvAPI::SetString(int field, const QString& text)
{
    const QString written = text.isEmpty() ? QStringLiteral(" ") : text;
    int length = 0;
    if (!GetFieldLength(field, length) || !entries.TdkSetStr)
        return false;
    QByteArray buffer = Buffer(written, length + 1);
    entries.TdkSetStr(&result, record, GetFirstListId(field), buffer.data());
    return CheckResult();
}

bool CTorvAPI::SetString(int field, const CDOrgNo& number)
{
    return SetString(field, number.ToText());
}

bool CTorvAPI::SetDate(int field, const CPDateEx& date)
{
    if (!date.HasValue() || !entries.TdkSetDate)
        return false;
    entries.TdkSetDate(&result, record, GetFirstListId(field), date.IsEmpty() ? 0 : date.GetJulianDay());
    return CheckResult();
}

bool CTorvAPI::SetDouble(int field, double value)
{
    if (!entries.TdkSetDouble)
        return false;
    entries.TdkSetDouble(&result, record, GetFirstListId(field), value);
    return CheckResult();
}

bool CTorvAPI::SetBool(int field, bool value)
{
    if (!entries.TdkSetBool)
        return false;
    entries.TdkSetBool(&result, record, GetFirstListId(field), value ? 1 : 0);
    return CheckResult();
}

bool CTorvAPI::GetFieldLength(int field, int& length)
{
    length = 0;
    if (!entries.TdkGetLength)
        return false;
    entries.TdkGetLength(&result, record, GetFirstListId(field), &length);
    return CheckResult();
}

int CTorvAPI::GetFieldLength(int field)
{
    int length = 0;
    GetFieldLength(field, length);
    return length;
}

bool CTorvAPI::FieldEquals(int kitField, const QString& key)
{
    if (!entries.TdkGetStr)
        return false;
    QByteArray buffer(textBufferSize + 1, '\0');
    char* pointer = buffer.data();
    entries.TdkGetStr(&result, record, kitField, &pointer, textBufferSize);
    if (!CheckResult())
        return false;
    const auto trimmed = [](QString text) {
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text;
    };
    return CompareTextNoCase(trimmed(FromBuffer(buffer)), trimmed(key)) == 0;
}

bool CTorvAPI::FindCurrent(int kitField, const QString& key)
{
    entries.TdkFind(&result, record);
    if (result[0] == notFound)
        return false;
    if (result[0] != 0)
        return CheckResult();
    return FieldEquals(kitField, key);
}

bool CTorvAPI::FindString(int field, const QString& key)
{
    if (!entries.TdkFind || !SetString(field, key))
        return false;
    return FindCurrent(GetFirstListId(field), key);
}

bool CTorvAPI::FindAmount(int field, const CNum& amount)
{
    const double value = double(amount.Millionths()) / CNum::millionthsPerUnit;
    if (!entries.TdkFind || !SetDouble(field, value))
        return false;
    entries.TdkFind(&result, record);
    if (result[0] == notFound)
        return false;
    if (result[0] != 0)
        return CheckResult();
    return DoubleEquals(field, value);
}

bool CTorvAPI::DoubleEquals(int field, double value)
{
    double read = 0;
    return GetDouble(field, read) && read == value;
}

bool CTorvAPI::BoolEquals(int field, bool value)
{
    bool read = false;
    return GetBool(field, read) && read == value;
}

bool CTorvAPI::FindFirstKeyWith(int firstField, const QString& firstKey, const std::function<bool()>& setSecond,
                                const std::function<bool()>& secondMatches)
{
    if (!entries.TdkCreateData || !entries.TdkNext)
        return false;
    record = entries.TdkCreateData(tableId);
    if (!setSecond() || !FindString(firstField, firstKey))
        return false;
    for (;;) {
        if (!FieldEquals(GetFirstListId(firstField), firstKey))
            return false;
        if (secondMatches())
            return true;
        entries.TdkNext(&result, record);
        if (result[0] == endOfTable || result[0] == notFound || !CheckResult())
            return false;
    }
}

bool CTorvAPI::FindStringPair(int firstField, const QString& firstKey, int secondField, const QString& secondKey)
{
    return FindFirstKeyWith(
        firstField, firstKey, [&] { return SetString(secondField, secondKey); },
        [&] { return FieldEquals(GetFirstListId(secondField), secondKey); });
}

bool CTorvAPI::FindStringAndBool(int firstField, const QString& firstKey, int boolField, bool value)
{
    return FindFirstKeyWith(
        firstField, firstKey, [&] { return SetBool(boolField, value); }, [&] { return BoolEquals(boolField, value); });
}

double CTorvAPI::ReadCurrencyRate(int currencyField, int homeField, bool& noCurrencyFields)
{
    if (noCurrencyFields)
        return 1;
    const bool reporting = reportErrors;
    reportErrors = false;
    double rate = 1, currency = 0, home = 0;
    if (!GetDouble(currencyField, currency))
        noCurrencyFields = true;
    else
        rate = GetDouble(homeField, home) && home != 0 ? currency / home : currency;
    reportErrors = reporting;
    return rate;
}

void NegateAmount(CNum2& amount)
{
    if (amount.IsInvalid() || amount.Millionths() == std::numeric_limits<qint64>::min()) {
        amount.SetInvalid();
        return;
    }
    CNum::NegateKeepEmpty(amount, amount);
}

bool CTorvAPI::Save(ITorvSaveRefusal& refusal)
{
    const TdkRecordCall store = saveMode == 0 ? entries.TdkAdd : entries.TdkUpdate;
    if (!store)
        return false;
    store(&result, record);
    static constexpr struct {
        int code, detail, passed;
    } refusals[] = {{1005, -1, 1}, {279, 70, 2}, {108, -1, 3}, {39, -1, 4}, {279, 71, 5}, {37, -1, 7}, {273, -1, 8}};
    for (const auto& [code, detail, passed] : refusals)
        if (result[0] == code && (detail == -1 || result[2] == detail)) {
            refusal.ReportRefusal(passed);
            return false;
        }
    if (result[0] == 279)
        return false;
    return CheckResult();
}

bool CTorvAPI::DeleteByString(int field, const QString& key)
{
    if (!entries.TdkDelete || !SetString(field, key))
        return false;
    entries.TdkDelete(&result, record);
    if (result[0] == 0)
        record = 0;
    return CheckResult();
}

bool CTorvAPI::FreeRecord()
{
    if (record && entries.TdkDeleteStruct)
        entries.TdkDeleteStruct(&result, record);
    record = 0;
    return CheckResult();
}
