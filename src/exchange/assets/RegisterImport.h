#pragma once

// The fixed-asset register's automation object and the conversation with it: the register is asked for its companies, the user
// chooses the one of the open closing, and the assets up to the closing date come back as the document that a "*.ZRA" file holds,
// which is then imported as a file would be. The register runs only where it is installed; on this platform it never is, so
// CreateRegisterExport answers null at once and the command takes its "not installed" road.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CBokfData;
class CImportAnl;

// The object's one method: a command in, the reply out. It blocks until the register answers.
class IRegisterExport {
public:
    virtual ~IRegisterExport() = default;
    virtual QString RegisterExportCommand(const QString& command) = 0;
};

inline constexpr QStringView registerProgId = u"QeltSendraRegExport.Export";

using RegisterExportFactory = std::function<std::unique_ptr<IRegisterExport>()>;
// Null when the register is not installed.
std::unique_ptr<IRegisterExport> CreateRegisterExport();
// For tests, which stand in for the register. Answers the factory installed before; an empty one restores the program's own.
RegisterExportFactory InstallRegisterExportFactory(RegisterExportFactory factory);

// One company of the register.
struct CForetagsInfo {
    QString orgNo, name, folder;
    int id = 0;
};

// How the user takes part: the choice of the register's company (none cancels) and of the appendices.
struct RegisterImportChoices {
    std::function<std::optional<int>(const std::vector<CForetagsInfo>&)> chooseCompany;
    std::function<bool(CImportAnl&)> chooseAppendices;
};

// The whole fetch and import. Every outcome is told to the user; after a failure the closing is as it was.
void ImportFromRegister(CBokfData& data, std::vector<CForetagsInfo>& companies, const RegisterImportChoices& choices);
// The register's message in a failed reply; empty when it gave none.
QString GetRegisterErrorText(const QString& reply);
// True with the id of the company that the user chose from the reply's list.
bool ChooseRegisterCompany(std::vector<CForetagsInfo>& companies, const QString& reply, const RegisterImportChoices& choices, int& id);
// Whether the register's company is the open closing's: by the organisation number, and unless the program runs standalone, by the
// company's folder.
bool BelongsToClosing(const CForetagsInfo& company, const CBokfData& data);
