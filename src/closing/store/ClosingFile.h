#pragma once

// The data file of a closing: its name and version, and how it is asked to be read.

#include <QString>

inline constexpr QStringView closingDataFileName = u"BlkData.bin";
inline constexpr QStringView closingFileMagic = u"QVD";
inline constexpr QStringView distributionKeysFileName = u"fn.bin";
inline constexpr QStringView controlBalanceFileName = u"Kb.bin";
inline constexpr QStringView previousOpeningFileName = u"FgIb.bin";
constexpr int currentFormatVersion = 197;
constexpr int oldestFormatVersion = 4;

struct SieFileLayout;

// Whether a side file of the closing that is there reads as its writer left it, every line a record that its reader knows, in the
// order it expects, and the end record last: one that was cut short, holds a block of zeros, a broken line or a changed keyword, or
// cannot be read at all, is kept as it is rather than written again from what was read of it. A missing file counts as whole here;
// the reader knows which files a closing always has.
bool IsSideFileWhole(const QString& path, const SieFileLayout& layout);

struct ReadDataOptions {
    // The user opens the closing, and may be asked about converting it.
    bool interactive = true;
    // Accepts a closing that was saved under the bureau product while the program runs standalone.
    bool allowOtherMode = false;
    // Says nothing of a newer file, another mode or a damaged section.
    bool quiet = false;
    // Accepts a newer file too, reads nothing but its header, and marks the closing open.
    bool headerOnly = false;
    // Refuses a closing of an earlier program year, in place of converting it.
    bool refuseOld = false;
    // For the dialog that asks for a missing company type.
    QString closingNameText{};
    // Holds the company file, when the program runs standalone.
    QString companyFolder{};
};

enum class ReadStatus {
    Opened,
    Failed,       // missing, damaged or no closing: a safety copy may help
    OtherMode,    // see ReadDataOptions::allowOtherMode
    NewerProgram, // saved by a later version
    Stopped,      // in use elsewhere, cancelled by the user, or not to be converted
};

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    // For OtherMode: what an export tells its caller.
    QString refusalText{};

    bool IsOpened() const { return status == ReadStatus::Opened; }
};

// Names the folder that a closing is saved into.
class IGetBinDir {
public:
    virtual ~IGetBinDir() = default;
    // With an empty name, the folder.
    virtual QString GetBinPath(const QString& name) const = 0;
};

class CBaseBokfData;

// The open closing's own folder.
class CStandardGetBin : public IGetBinDir {
public:
    explicit CStandardGetBin(const CBaseBokfData& closing) : closing(closing) {}
    QString GetBinPath(const QString& name) const override;

private:
    const CBaseBokfData& closing;
};
