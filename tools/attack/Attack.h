#pragma once

// The attack on the operations that write a user's closings: save, backup, restore and the import of a SIE file into a new closing.
// Each runs as the program runs it, through the same objects, with a stand-in user that says yes and picks the archive.
//
//     vallkor_attack files --count 5000 --seed 7 OUT   # files at and beside every buffer edge, backed up and restored
//     vallkor_attack kills --count 200 --files 300 --seed 7 OUT   # each operation killed at a random moment, and looked at
//                                                               # afterwards
//     vallkor_attack archive OUT   # the example's closing backed up into OUT/Arkiv.PBU
//
// Everything lies under OUT, the home folder too, so that nothing of the user's is touched.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

class CBokfData;

// Every file below a folder, by its path from there with '/', and its bytes.
using FolderFiles = std::map<QString, QByteArray>;
FolderFiles FilesBelow(const QString& folder);
void PutBack(const QString& folder, const FolderFiles& files);
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// What a killed or failed run may leave, which the program removes or passes over: a restore's temporaries and kept old files, the
// hidden temporaries of a safe replace, the data file that a save writes before it takes its name, the temporary folder of a new
// closing, a lock.
bool IsLeftover(const QString& relativePath);

// Where one attack keeps its data. The data folder holds the example company, by its organisation number.
struct AttackPlace {
    explicit AttackPlace(const QString& root);
    QString root; // with a separator
    QString data; // the data folder, with a separator
    QString Company() const { return data + QStringLiteral("559999-0016/"); }
    QString Closing(const QString& name) const { return Company() + name + u'/'; }
};

// The stand-in user: the first "Ja", "OK" or "Fortsätt" of each box, or its default; the archive for every file choice. What the
// boxes said is kept, and echoed to the error output when asked.
class AttackUser;
AttackUser& InstallAttackUser(bool echo);
void SetArchiveChoice(const QString& path);
QStringList BoxTexts();
void ClearBoxTexts();

// The private home, no display, a fixed clock (so that runs write the same bytes), and the forms of every family.
void PrepareAttackProcess(const QString& root);
void StartAttackApplication();

// The operations, each as the program's command does it. True when it said it succeeded.
bool ImportNewClosing(CBokfData& data, const AttackPlace& place, const QString& name);
bool SaveAChange(CBokfData& data, const AttackPlace& place, const QString& text);
bool BackUpAll(CBokfData& data, const AttackPlace& place, const QString& archive);
bool RestoreAll(CBokfData& data, const AttackPlace& place, const QString& archive);

// How a closing opens afterwards.
enum class Opening { Whole, DamagedNamed, Refused, Absent };
Opening OpenClosing(CBokfData& data, const AttackPlace& place, const QString& name, QString* detail = nullptr);

QString ExampleSieFile();

// The files of the edge attack below a closing's folder; answers their bytes.
qint64 WriteEdgeFiles(const QString& closingFolder, int count, quint32 seed);

int RunEdgeFiles(const QString& root, int count, quint32 seed);
// With so many of the edge attack's files in the closing, so that a kill lands inside the members of a backup and a restore too.
int RunKills(const QString& root, int count, quint32 seed, int files, const QString& self);
int RunOperation(const QString& root, const QString& operation, const QString& argument);
// The example company's closing 2025, imported into a data folder below the root and backed up into ROOT/Arkiv.PBU, for tests that
// restore a backup as a user would.
int RunArchive(const QString& root);
