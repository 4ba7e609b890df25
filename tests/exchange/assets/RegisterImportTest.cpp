#include "exchange/assets/RegisterImport.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/assets/ImportAnl.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// Answers each command with the next reply; a fetch that finds no reply left is still working.
class StandInRegister : public IRegisterExport {
public:
    explicit StandInRegister(QStringList& commands, std::deque<QString>& replies) : commands(commands), replies(replies) {}
    QString RegisterExportCommand(const QString& command) override
    {
        commands.append(command);
        // HÄMTA alone uses up a reply. Commands that start a job get ARBETAR and leave the queue
        // as it is, so a test queues one reply for each result to be fetched.
        if (!command.contains(u"HÄMTA") || replies.empty())
            return u"<ROOT><STATUS>ARBETAR</STATUS></ROOT>"_s;
        QString reply = replies.front();
        replies.pop_front();
        return reply;
    }

private:
    QStringList& commands;
    std::deque<QString>& replies;
};

const QString companyList = u"<ROOT><STATUS>OK</STATUS><RETURTYP>FÖRETAGSLISTA</RETURTYP>"
                            u"<FÖRETAG FÖRETAGSID=\"7\" NAMN=\"Björkängens Cykel AB\" ORGNR=\"559999-0016\" SÖKVÄG=\"\"/>"
                            u"<FÖRETAG FÖRETAGSID=\"8\" NAMN=\"Annat AB\" ORGNR=\"556036-0793\" SÖKVÄG=\"\"/></ROOT>"_s;

QString ExampleAssets()
{
    QFile file(SourceFolder() + "/tests/exchange/assets/fixtures/Bjorkangen2025.zra");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // A fetched reply states its STATUS, so it is put into the text of the export file after
    // RETURTYP.
    return QString::fromUtf8(file.readAll()).replace(u"</RETURTYP>"_s, u"</RETURTYP><STATUS>OK</STATUS>"_s);
}

class RegisterImport : public ::testing::Test {
protected:
    RegisterImport()
    {
        RegisterSpecificationForms();
        RegisterAssetsForms();
        // The lambda holds this, so the destructor must put the earlier factory back before the
        // fixture is gone.
        before = InstallRegisterExportFactory([this] { return std::make_unique<StandInRegister>(commands, replies); });
        choices.chooseCompany = [this](const std::vector<CForetagsInfo>& offered) -> std::optional<int> {
            // Notes the companies that belong to the closing, but returns the scripted id whatever
            // was offered; nullopt cancels.
            for (const CForetagsInfo& company : offered)
                if (BelongsToClosing(company, data))
                    shown.append(company.name);
            return chosen;
        };
        choices.chooseAppendices = [](CImportAnl&) { return true; };
    }
    ~RegisterImport() override { InstallRegisterExportFactory(before); }

    void Fetch()
    {
        std::vector<CForetagsInfo> companies;
        ImportFromRegister(data, companies, choices);
    }

    ScriptedUser user;
    ExampleClosing data;
    RegisterExportFactory before;
    QStringList commands;
    std::deque<QString> replies;
    RegisterImportChoices choices;
    std::optional<int> chosen = 7;
    QStringList shown;
};

} // namespace

TEST_F(RegisterImport, WithoutTheRegisterOnlyTellsThatItIsNeeded)
{
    InstallRegisterExportFactory({});
    Fetch();
    EXPECT_EQ(user.Texts(), QStringList{"Funktionen kräver att Kelvo Vedivezodovadu 2003 eller senare är installerad."});
}

TEST_F(RegisterImport, AsksForTheCompaniesThenForTheAssetsOfTheChosenOneUpToTheClosingDate)
{
    replies = {companyList, ExampleAssets()};
    Fetch();
    EXPECT_EQ(shown, QStringList{"Björkängens Cykel AB"}); // the other company has another number
    ASSERT_GE(commands.size(), 4);
    EXPECT_EQ(commands[0], "<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO><KUNDNR></KUNDNR></ROOT>");
    EXPECT_EQ(commands[1], "<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>");
    EXPECT_EQ(commands[2],
              "<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>7</FÖRETAGSID><TILLOCHMED>2025-12-31</TILLOCHMED></ROOT>");
    EXPECT_EQ(user.LastText(), "Import från Kelvo Vedivezodovadu klar");
}

TEST_F(RegisterImport, EndsWithTheRegistersMessageOrItsOwnAndChangesNothing)
{
    // A reply without a ROOT element gives the message twice, so whole lists of texts are
    // compared. A cancelled choice must give an empty list.
    const struct {
        std::deque<QString> replies;
        std::optional<int> chosen;
        QStringList messages;
    } cases[] = {
        {{u"<ROOT><STATUS>OK</STATUS><RETURTYP>OK</RETURTYP></ROOT>"_s}, 7, {"Hämtningen misslyckades."}},
        {{u"<STATUS>FEL</STATUS>"_s}, 7, {"Hämtningen misslyckades.", "Hämtningen misslyckades."}},
        {{u"<ROOT><STATUS>FEL</STATUS><FELTEXT>Licensen har gått ut</FELTEXT></ROOT>"_s},
         7,
         {"Hämtningen misslyckades.\n\nMeddelande från Kelvo Vedivezodovadu:\nLicensen har gått ut"}},
        {{u"<ROOT><STATUS>OK</STATUS><RETURTYP>FÖRETAGSLISTA</RETURTYP></ROOT>"_s}, 7, {"Inget företag kunde hittas."}},
        {{companyList}, std::nullopt, {}}, // the user cancels the choice of company
    };
    for (const auto& [given, choice, messages] : cases) {
        ScriptedUser answers;
        replies = given;
        chosen = choice;
        Fetch();
        EXPECT_EQ(answers.Texts(), messages);
    }
    // The cases share one closing, so a change made by one of them would still show here.
    EXPECT_FALSE(data.books.closing.IsModified());
}

TEST_F(RegisterImport, TheUserCanCancelWhileTheRegisterWorksOnTheAssets)
{
    // With the company list alone in the queue, each HÄMTA for the assets is answered with ARBETAR
    // until the scripted user cancels.
    replies = {companyList};
    user.CancelProgressAfter(3);
    Fetch();
    EXPECT_EQ(user.LastText(), "Hämtningen avbröts.");
    EXPECT_FALSE(data.books.closing.IsModified());
}
