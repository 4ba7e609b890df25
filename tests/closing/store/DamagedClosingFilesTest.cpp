#include "StandInForms.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "report/annual/fixtures/TestReport.h"
#include "support/ScriptedUser.h"

#include <QDir>
#include <QFile>

// Each file of a closing's folder and of its company, damaged as a disk or a copy damages it, and opened as the user opens it.

namespace {

enum class Damage { Empty, OneByte, Half, AllButLast, Zeros, Changed, Missing, Folder, Unreadable, KeywordChanged, GroupEndLost };

// Refused: the closing does not open (the safety copy is offered). ReadOnly: it opens only to be shown, after the file is named.
// Whole: what was read is all there was.
enum class Outcome { Refused, ReadOnly, Whole };

const QString companyFile = QStringLiteral("BOLAG.BIN");

QByteArray Damaged(const QByteArray& sound, Damage damage)
{
    QByteArray bytes = sound;
    switch (damage) {
    case Damage::Empty: return {};
    case Damage::OneByte: return sound.first(1);
    case Damage::Half: return sound.first(sound.size() / 2);
    case Damage::AllButLast: return sound.first(sound.size() - 1);
    case Damage::Zeros: {
        const qsizetype length = std::min<qsizetype>(512, sound.size() / 4);
        return bytes.replace(sound.size() / 2 - length / 2, length, QByteArray(length, '\0'));
    }
    case Damage::Changed:
        // A few bytes where the format can tell: the first of a line, or of the file.
        for (const qsizetype near : {sound.size() / 3, 2 * sound.size() / 3}) {
            const qsizetype at = sound.lastIndexOf('\n', near) + 1;
            bytes[at] = char(bytes[at] ^ 0x5A);
        }
        return bytes;
    case Damage::KeywordChanged: {
        // A byte inside the keyword of a record past the first third: the line still reads as a record.
        const qsizetype at = sound.indexOf('#', sound.size() / 3) + 2;
        bytes[at] = char(bytes[at] ^ 0x5A);
        return bytes;
    }
    case Damage::GroupEndLost:
        // Two groups run into one.
        return bytes.remove(sound.indexOf("#SLUT\r\n", sound.size() / 2), 7);
    default: return sound;
    }
}

// Answers as a user who would rather see the closing than lose what it holds: read-only where offered, no to all else.
class Cautious : public Prompter {
public:
    Cautious() : before(InstallPrompter(this)) {}
    ~Cautious() override { InstallPrompter(before); }
    Q_DISABLE_COPY_MOVE(Cautious)

    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        texts.append(request.text);
        const int readOnly = static_cast<int>(QStringList(request.captions).replaceInStrings(u"&", u"").indexOf(u"Öppna skrivskyddat"));
        return {readOnly >= 0 ? readOnly + 1 : request.CancelAnswer(), request.checked};
    }

    QStringList texts;

private:
    Prompter* before;
};

class DamagedClosingFiles : public testing::Test {
protected:
    DamagedClosingFiles()
    {
        TestReport().InstallTemplate(R"(\RUB1 "Not")");
        data.GetReport().LoadTemplateWithNewData();
        CReportDoc& report = *data.GetReport().GetDataDoc();
        CReportRub& rubric = report.AddRubric(std::make_unique<CReportRub>(report.GetContext(), "Not"));
        rubric.docId = "S2010";
        rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard")).InsertNewText(0).SetText("Text", Language::Swedish);
        EXPECT_TRUE(data.Save() && data.GetReport().SaveIfModified());
        for (const QString& name : names)
            sound[name] = ReadTestFile(Path(name));
        // The user's open leaves the safety copy.
        EXPECT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
        balanceRows = data.statements.balanceSheet.GetCount();
        data.ResetData();
    }

    QString Path(const QString& name) const { return name == companyFile ? data.CompanyFolder() + name : data.BinPath(name); }
    void PutBack()
    {
        for (const QString& name : names) {
            QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
            QDir(Path(name)).removeRecursively();
            WriteTestFile(Path(name), sound[name]);
        }
    }
    // Null for a file that is not there.
    std::optional<QByteArray> Left(const QString& name) const
    {
        QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::WriteOwner);
        if (QFileInfo(Path(name)).isDir())
            return QByteArray("folder");
        return FileExists(Path(name)) ? std::optional(ReadTestFile(Path(name))) : std::nullopt;
    }
    // The damaged file as it stands, or null when the damage cannot be made here.
    std::optional<std::optional<QByteArray>> Inflict(const QString& name, Damage damage) const
    {
        const QString path = Path(name);
        if (damage == Damage::Missing || damage == Damage::Folder) {
            QFile::remove(path);
            if (damage == Damage::Folder)
                QDir().mkpath(path);
            return Left(name);
        }
        WriteTestFile(path, Damaged(sound[name], damage));
        if (damage != Damage::Unreadable)
            return Left(name);
        QFile::setPermissions(path, {});
        // The superuser reads every file.
        if (QFile file(path); file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return std::optional(sound[name]);
    }

    StandInForms forms;
    ExampleClosing data;
    const QStringList names{"BlkData.bin", "ArDok.bin", "Br.bin", "Rr.bin", "fn.bin", "Kb.bin", "FgIb.bin", companyFile};
    QMap<QString, QByteArray> sound;
    qsizetype balanceRows = 0;
    const OpenOptions options{.read = {.companyFolder = data.CompanyFolder()}};
};

} // namespace

TEST_F(DamagedClosingFiles, OpenWholeOrNamedAndAreNeverWrittenAgainFromWhatWasRead)
{
    using enum Damage;
    const std::vector<Damage> tagged{Empty, OneByte, Half, Zeros, Changed, Folder, Unreadable};
    const struct {
        QStringList files;
        std::vector<Damage> damages;
        Outcome outcome;
    } cases[] = {
        {{"BlkData.bin"}, {Empty, OneByte, Half, AllButLast, Zeros, Changed, Missing, Folder, Unreadable}, Outcome::Refused},
        // Its question offers to set the file aside, with a backup, and open without the report; no refuses.
        {{"ArDok.bin"}, {Empty, OneByte, Zeros, Changed, Folder, Unreadable}, Outcome::Refused},
        // Every save writes these.
        {{"Br.bin", "Rr.bin", "fn.bin", "Kb.bin"}, {Empty, OneByte, Half, Zeros, Changed, Missing, Folder, Unreadable}, Outcome::ReadOnly},
        {{"FgIb.bin", companyFile}, tagged, Outcome::ReadOnly},
        {{"Br.bin", "Rr.bin", "fn.bin", "Kb.bin", "FgIb.bin", companyFile}, {KeywordChanged}, Outcome::ReadOnly},
        {{"Br.bin", "Rr.bin", "fn.bin"}, {GroupEndLost}, Outcome::ReadOnly},
        // Only the last line break is gone.
        {{"Br.bin", "Rr.bin", "fn.bin", "Kb.bin", "FgIb.bin", companyFile}, {AllButLast}, Outcome::Whole},
    };
    for (const auto& [files, damages, outcome] : cases) {
        for (const QString& name : files) {
            for (const Damage damage : damages) {
                const std::string what = name.toStdString() + ", damage " + std::to_string(static_cast<int>(damage));
                PutBack();
                const auto damaged = Inflict(name, damage);
                if (!damaged)
                    continue;
                Cautious user;
                const ReadResult result = OpenClosing(data, data.ClosingFolder(), options);
                switch (outcome) {
                case Outcome::Refused: EXPECT_EQ(result.status, ReadStatus::Failed) << what; break;
                case Outcome::ReadOnly:
                    ASSERT_TRUE(result.IsOpened()) << what;
                    EXPECT_TRUE(data.books.closing.IsReadOnly()) << what;
                    EXPECT_TRUE(user.texts.join('\n').contains("Filerna " + name + " i vallkoret saknas eller kunde inte läsas hela"))
                        << what << ": " << user.texts.join('\n');
                    break;
                case Outcome::Whole:
                    ASSERT_TRUE(result.IsOpened()) << what;
                    EXPECT_FALSE(data.books.closing.IsReadOnly()) << what;
                    EXPECT_EQ(user.texts, QStringList()) << what;
                    EXPECT_EQ(data.statements.balanceSheet.GetCount(), balanceRows) << what;
                    break;
                }
                if (result.IsOpened()) {
                    data.books.closing.SetModified();
                    EXPECT_TRUE(data.SaveChanges()) << what;
                    // Not even a save asked for by itself writes the damaged file again.
                    if (outcome == Outcome::ReadOnly)
                        data.Save();
                }
                data.ResetData();
                if (outcome == Outcome::Whole && name != companyFile)
                    EXPECT_EQ(Left(name), sound[name]) << what;
                else
                    EXPECT_EQ(Left(name), *damaged) << what;
            }
        }
    }
}

// A side file that leaves the order its writer keeps is named with the line where it does, so that it can be mended by hand: the
// record out of place, or the last line of a file that ends too soon.
TEST_F(DamagedClosingFiles, NameTheLineWhereASideFileLeavesItsLayout)
{
    const auto lineOf = [](const QByteArray& bytes, qsizetype at) { return int(bytes.first(at).count('\n')) + 1; };
    for (const QString& name : {QStringLiteral("Br.bin"), QStringLiteral("Rr.bin"), QStringLiteral("fn.bin"), QStringLiteral("Kb.bin"),
                                QStringLiteral("FgIb.bin")}) {
        const QByteArray& bytes = sound[name];
        const qsizetype keyword = bytes.indexOf('#', bytes.size() / 3) + 2;
        // Cut after a whole line, so that what is left is records alone, and the end is what is missing.
        const qsizetype cut = bytes.indexOf('\n', bytes.size() / 2) + 1;
        const struct {
            QByteArray damaged;
            QString told;
        } cases[] = {
            {Damaged(bytes, Damage::KeywordChanged), Format(u"Rad %d i %s kunde inte läsas.", lineOf(bytes, keyword), name)},
            {bytes.first(cut), Format(u"%s tar slut efter rad %d; resten av filen saknas.", name, lineOf(bytes, cut) - 1)},
            {QByteArray(), name + QStringLiteral(" är tom.")},
        };
        for (const auto& [damaged, told] : cases) {
            PutBack();
            WriteTestFile(Path(name), damaged);
            Cautious user;
            ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened()) << told.toStdString();
            EXPECT_TRUE(data.books.closing.IsReadOnly()) << told.toStdString();
            EXPECT_TRUE(user.texts.join('\n').contains(told)) << told.toStdString() << ": " << user.texts.join('\n').toStdString();
            data.ResetData();
        }
    }
    // The company's file, cut inside its type.
    PutBack();
    WriteTestFile(Path(companyFile), sound[companyFile].first(sound[companyFile].indexOf("#COMPANYTYPE") + 12));
    Cautious user;
    ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
    EXPECT_TRUE(user.texts.join('\n').contains(u"Rad 2 i BOLAG.BIN kunde inte läsas.")) << user.texts.join('\n').toStdString();
    data.ResetData();
}

// A changed byte in one form of the data file leaves the rest of that form unread: a save would write the form without it, over the
// file that still holds it, and the opening would take the damaged file as its safety copy.
TEST_F(DamagedClosingFiles, AFormThatReadsOnlyInPartIsShownAndLeavesTheFileAndItsCopyAsTheyWere)
{
    ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
    data.AddAppendix(StandInForm::kind, 1930).Num(StandInForm::amount) = 1250.75_kr;
    ASSERT_TRUE(data.SaveChanges());
    data.ResetData();
    // The copy of a sound opening.
    ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
    data.ResetData();
    const QString safetyCopy = data.ClosingFolder() + QStringLiteral("LastFileOpened/BlkData.bin");
    const QByteArray whole = ReadTestFile(data.BinPath(u"BlkData.bin"));
    ASSERT_TRUE(ReadTestFile(safetyCopy) == whole);
    const qsizetype amountAt = whole.indexOf("1250.75");
    ASSERT_GT(amountAt, 0);
    QByteArray damaged = whole;
    damaged[amountAt - 1] = 0x7F; // the high byte of the amount's length
    // As a copy brings it: the safety copy's name stays with the sound file.
    QFile::remove(data.BinPath(u"BlkData.bin"));
    WriteTestFile(data.BinPath(u"BlkData.bin"), damaged);

    Cautious user;
    ASSERT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
    EXPECT_TRUE(data.books.closing.IsReadOnly());
    EXPECT_TRUE(user.texts.join('\n').contains(u"Filerna BlkData.bin i vallkoret saknas eller kunde inte läsas hela"))
        << user.texts.join('\n').toStdString();
    data.books.closing.SetModified();
    data.SaveChanges();
    data.Save();
    data.ResetData();
    EXPECT_TRUE(ReadTestFile(data.BinPath(u"BlkData.bin")) == damaged) << "the damaged file was written over";
    EXPECT_TRUE(ReadTestFile(safetyCopy) == whole) << "the safety copy is the damaged file";
}
