/*
 * Runs client manager requests and the check of access to the accounting data against a scripted
 * automation object instead of the bureau product. The fixture registers a factory under the
 * product's name, and each object it makes works on the one ManagerState of the test. A test
 * therefore sets the state first, makes its request, and then reads the recorded calls, the
 * changed status or the last message to the user. The destructor puts an empty factory back,
 * because the registered one points into the fixture.
 */
#include "exchange/links/ClientManager.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "exchange/links/AutomationObject.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// The bureau product's client manager as the tests script it.
struct ManagerState {
    // The marks are bits in one number: adding mark 2 to status 1 gives 3.
    int status = 0;
    QString statusText = QStringLiteral("Påbörjad");
    bool hasStatusText = true;
    // Reading and writing the status have separate results, so a test can let one fail while the
    // other still works.
    long statusResult = hresult::ok;
    long writeResult = hresult::ok;
    // The pair 1 and 0 grants access. With 1 and 1 the check for Torvik depends on its last
    // argument: true accepts, false refuses.
    int accessA = 1, accessB = 0;
    QList<std::pair<int, QVariantList>> calls;
};

class StandInManager final : public IAutomationObject {
public:
    explicit StandInManager(ManagerState& state) : state(state) {}
    long Invoke(int dispatchId, QVariantList& arguments) override
    {
        // Recorded before the switch fills in the answers, so an out argument appears in the
        // record as the caller sent it.
        state.calls.append({dispatchId, arguments});
        switch (dispatchId) {
        case 2: arguments[4] = state.status; return state.statusResult;
        case 3: state.status = arguments[4].toInt(); return state.writeResult;
        case 4: return hresult::ok;
        case 8:
            // This failure sends the request back to the plain number: with status 5 it then
            // answers "5".
            if (!state.hasStatusText)
                return hresult::notImplemented;
            arguments[4] = state.statusText;
            return hresult::ok;
        case 9: arguments[5] = 17; return hresult::ok;
        case 10:
            arguments[5] = state.accessA;
            arguments[6] = state.accessB;
            return hresult::ok;
        }
        return hresult::fail;
    }

private:
    // The factory hands the object over to its caller, so what must be readable afterwards lives
    // in the fixture and is only referred to here.
    ManagerState& state;
};

class ClientManager : public testing::Test {
protected:
    ClientManager()
    {
        RegisterAutomationObject(QStringLiteral("QeltOstromhanterare.Application"),
                                 [this] { return std::make_unique<StandInManager>(state); });
        books.startData.startMode = StartMode::Bureau;
        books.startData.KundNr = QStringLiteral("1042");
        books.startData.KlientData = QStringLiteral("klienter");
        books.startData.BureauVer = QStringLiteral("5.20.3");
    }
    ~ClientManager() override { RegisterAutomationObject(QStringLiteral("QeltOstromhanterare.Application"), {}); }

    // The customer number is read from the books at each call, so a test can blank it between two
    // requests. The year's end stays fixed, and only the start can be made invalid.
    QString Ask(int request, int value = 0, const QString& start = QStringLiteral("2025-01-01"))
    {
        return ClientManagerRequest(books, books.startData.KundNr.GetText(), start, QStringLiteral("2025-12-31"), QStringLiteral("EE"),
                                    QStringLiteral("BS"), request, value);
    }

    TestBooks books;
    ManagerState state;
};

} // namespace

TEST_F(ClientManager, ReadsTheStatusAsTextOrAsANumber)
{
    EXPECT_EQ(Ask(clientmanager::ReadStatus), "Påbörjad");
    // The two dates lose their hyphens and are joined into one period, 20250101-20251231.
    EXPECT_EQ(state.calls[0].second, (QVariantList{"klienter", "1042", "20250101-20251231", "BS", QString()}));
    state.hasStatusText = false;
    state.status = 5;
    EXPECT_EQ(Ask(clientmanager::ReadStatus), "5");
}

TEST_F(ClientManager, AddsMarksOnlyWhenTheyAreMissing)
{
    state.status = 1;
    Ask(clientmanager::AddStatusMarks, 1);
    // Mark 1 is already part of status 1, so nothing may be written back.
    EXPECT_EQ(std::ranges::count_if(state.calls, [](const auto& call) { return call.first == 3; }), 0);
    Ask(clientmanager::AddStatusMarks, 2);
    EXPECT_EQ(state.status, 3);
    state.status = 0x20;
    // The answer has to be queued before the request, since the question comes up while the
    // request is running. After yes, 0x20 gives way to 0x10; merely adding the bit would have left
    // 0x30.
    User().Answer(u"&Ja");
    Ask(clientmanager::AddStatusMarks, 0x10);
    EXPECT_EQ(state.status, 0x10) << "the earlier export mark is removed";
    EXPECT_TRUE(User().LastText().startsWith(u"Klienten hade tidigare status 'Exporterad diskett/ELDA'."));
}

TEST_F(ClientManager, FailuresAreExplained)
{
    EXPECT_TRUE(Ask(clientmanager::ReadStatus, 0, QStringLiteral("2025-13-01")).isEmpty());
    EXPECT_EQ(User().LastText(), "Felaktigt räkenskapsår (2025-13-01 - 2025-12-31).");
    state.statusResult = hresult::accessDenied;
    Ask(clientmanager::ReadStatus);
    EXPECT_TRUE(User().LastText().startsWith(u"Kan ej uppdatera status i Qelt Ostrom."));
    books.startData.KundNr = QString();
    EXPECT_TRUE(Ask(clientmanager::AccountingAccess).isEmpty());
    EXPECT_EQ(User().LastText(), "Uppgift om kundnummer i Qelt Ostrom saknas.");
}

TEST_F(ClientManager, WithoutTheBureauProductTheFunctionSaysWhatItNeeds)
{
    // An empty factory in place of the fixture's makes the product look absent.
    RegisterAutomationObject(QStringLiteral("QeltOstromhanterare.Application"), {});
    EXPECT_TRUE(Ask(clientmanager::ReadStatus).isEmpty());
    EXPECT_EQ(User().LastText(), "Funktionen kräver att Kelvo Kontorsnav är installerad.");
    EXPECT_FALSE(CheckBureauAccountingAccess(books, AccountingProgram::Pallas, true));
}

TEST_F(ClientManager, AccessToTheAccountingData)
{
    EXPECT_TRUE(CheckBureauAccountingAccess(books, AccountingProgram::Pallas, false));
    EXPECT_EQ(state.calls.last().second.value(3), "Pallas");
    state.accessB = 1;
    EXPECT_TRUE(CheckBureauAccountingAccess(books, AccountingProgram::Torvik, true)) << "answer 2, accepted by the SIE fetch";
    EXPECT_FALSE(CheckBureauAccountingAccess(books, AccountingProgram::Torvik, false)) << "and refused by the order export";
    EXPECT_TRUE(User().LastText().startsWith(u"Kan inte komma åt redovisningsuppgifter."));
    const struct {
        const char* version;
        // The major number decides before the minor one: 4.90 is refused although 90 is more than
        // 20, and 6.0 passes. The limit 5.20 itself is accepted, a third part does no harm, and an
        // empty version counts as too old.
        bool good;
    } versions[] = {{"5.19", false}, {"4.90", false}, {"", false}, {"5.20", true}, {"5.20.3", true}, {"6.0", true}};
    for (const auto& [version, good] : versions) {
        books.startData.BureauVer = QString::fromLatin1(version);
        // Set back from the 1 used above, so that only the version can decide the outcome.
        state.accessB = 0;
        EXPECT_EQ(CheckBureauAccountingAccess(books, AccountingProgram::Pallas, false), good) << version;
        EXPECT_TRUE(CheckBureauAccountingAccess(books, AccountingProgram::Torvik, false)) << "an old version lets Kelvo Torvik through";
    }
}
