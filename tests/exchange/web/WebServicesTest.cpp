/*
 * Runs the web service client, the report submitter and the login helper against a service
 * scripted inside the test, with dialogs answered from a queue. A typical case scripts answers per
 * path, points the client at them, puts a password in the store or the queue, makes one call and
 * then checks the return value, the requests that arrived, the message boxes and the log.
 * Settings, kept passwords, the service timeout and the installed dialogs are shared by the whole
 * process, so what one case changes must be put back. The WebServices fixture does that for its
 * own cases; plain cases that change the timeout or the log setting restore them at their end.
 */
#include "exchange/web/fixtures/StandInService.h"

#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Http.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLink.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/WebDialogs.h"
#include "support/ScriptedUser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>

#include <zlib.h>

namespace {

// The password store is keyed by this name, and the fixture forgets it before each case. A case
// that keeps a password under another name has to forget it itself.
const QString user = QStringLiteral("anna@byran.example");
const QString guid = QStringLiteral("7d1c2b9e-0000-4000-8000-000000000001");

// Answers the web services' dialogs from a script; what has no answer is cancelled.
struct ScriptedWebDialogs : WebDialogs {
    // Installing hands back the dialogs that were in place, and the destructor puts them back. Two
    // of these must therefore end in the reverse order of their creation.
    ScriptedWebDialogs() { previous = InstallWebDialogs(this); }
    ~ScriptedWebDialogs() override { InstallWebDialogs(previous); }
    Q_DISABLE_COPY_MOVE(ScriptedWebDialogs)

    std::optional<Login> AskPassword(const QString&) override
    {
        // Counted before the queue is looked at, so a cancelled prompt counts too: with one
        // password queued and two prompts, the count is 2 and the second prompt returns nullopt.
        ++passwordPrompts;
        if (passwords.empty())
            return std::nullopt;
        const QString password = passwords.front();
        passwords.pop_front();
        return Login{password, true};
    }
    int ChooseCompany(const QStringList& lines, const QString&) override
    {
        // Stays empty until the choice is really offered, so an empty list afterwards proves that
        // nobody was asked.
        companyLines = lines;
        return chosenCompany;
    }
    bool AcceptAgreement(const QString& text) override
    {
        agreements.append(text);
        return acceptsAgreement;
    }

    std::deque<QString> passwords;
    int passwordPrompts = 0;
    QStringList companyLines;
    // An index into the lines offered. The default of -1 is a cancelled choice, for which the
    // related company comes back empty.
    int chosenCompany = -1;
    QStringList agreements;
    bool acceptsAgreement = true;
    WebDialogs* previous = nullptr;
};

// The callback keeps the bare pointer, so a string passed here must outlive the account. Without
// one, the id reported back is dropped.
SubmissionAccount Account(QString* stored = nullptr)
{
    return {user, [] { return guid; },
            [stored](const QString& id) {
                if (stored)
                    *stored = id;
            }};
}

const QString document = QStringLiteral("{\"Metadata\": {\"Organisationsnummer\": \"5599990016\"}}");

// Builds a new submitter for each call, so nothing passes from one Submit to the next through the
// object; a password that is still known comes from the store.
CDigitalSubmitter Submitter()
{
    return {QStringLiteral("195001011234"), Account(), [](const QString&, QString&) { return document; }};
}

// Gives the whole file, so callers search it for a piece of text. A file that cannot be opened
// gives an empty string, which makes such a check fail instead of stopping the run.
QString LogText()
{
    QFile file(DiagnosticLogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class WebServices : public testing::Test {
protected:
    void SetUp() override
    {
        // A password kept by an earlier case would be used without a prompt and upset the prompt
        // counts.
        PasswordStore::Forget(user);
        // Puts back the long limit after a case that shortened it.
        SetServiceTimeout(std::chrono::milliseconds(15000));
    }
    void TearDown() override
    {
        // The settings go first and InitWebServices comes last, because it is the step that takes
        // up the settings as they then stand. Otherwise the next case would start with the address
        // of a service that has already ended.
        DeleteSetting(SvcLinkHelper::directoryUrlKey);
        DeleteSetting(SvcLinkHelper::portalUrlKey);
        ForgetSubmissionBaseUrl();
        SvcLinkHelper::InitWebServices();
    }
};

} // namespace

TEST_F(WebServices, WithoutSettingsEveryCallFailsAtOnceAndNothingIsContacted)
{
    // With both addresses gone, InitWebServices falls back to names ending in .invalid, a
    // top-level domain reserved so that it never resolves.
    DeleteSetting(SvcLinkHelper::directoryUrlKey);
    DeleteSetting(SvcLinkHelper::portalUrlKey);
    ScriptedWebDialogs dialogs;
    // A usable password is ready, so the calls below cannot be failing for want of one, and a
    // needless prompt would show in the count.
    dialogs.passwords = {QStringLiteral("hemligt")};
    // The counter runs on across cases, so the value before the calls is what the later one is
    // compared with.
    const int sentBefore = ServiceRequestsSent();
    QElapsedTimer timer;
    timer.start();

    SvcLinkHelper::InitWebServices();
    EXPECT_TRUE(SvcLinkHelper::GetServiceDirectoryUrl().endsWith(u".invalid/"));
    EXPECT_TRUE(SvcLinkHelper::GetWebBaseUrl().endsWith(u".invalid/"));
    EXPECT_EQ(SvcLinkHelper::GetKelvoOnlineVersionString(), QString());
    EXPECT_EQ(SvcLinkHelper::GetSingleUseLink(guid, user, QStringLiteral("Start?x=1"), false), QString());
    EXPECT_EQ(Submitter().Submit(), QString());
    EXPECT_EQ(Submitter().Preview(), QString());
    EXPECT_EQ(QuerySubmissionStatus(false, QStringLiteral("id-1"), Account()), QString());

    // One second is far below the 15 seconds set by the fixture, so a call that waited for its
    // timeout would be caught here.
    EXPECT_LT(timer.elapsed(), 1000) << "the offline road is taken at once";
    EXPECT_EQ(ServiceRequestsSent(), sentBefore) << "no address outside the settings is contacted";
    EXPECT_TRUE(User().Texts().contains(QString("Anrop misslyckades.\r\n\r\nFelkod: 890\r\nFeltext: %1").arg(ServiceErrorText(890))));
    EXPECT_EQ(dialogs.passwordPrompts, 0) << "nobody is asked for a password for a service that is not there";
}

// Follows a filing through its three calls. The first answer carries an id but says the agreement
// is not accepted, so the text is shown, the acceptance is posted with that id, and only then does
// Submit return it. The status is asked for afterwards with the same id.
TEST_F(WebServices, FilesTheReportAcceptsTheAgreementAndReadsTheStatus)
{
    StandInService service;
    service.On("diar/submissions",
               StandInService::Answer{
                   .result = {{"id", "inl-4711"}, {"userAgreementAccepted", false}, {"userAgreementText", "Villkor för inlämning"}}});
    service.On("diar/submissions/accept", StandInService::Answer{.result = {{"error", 0}}});
    service.On("diar/submissions/status", StandInService::Answer{.result = {{"statusMessage", "Mottagen av Bolagsverket"}}});
    ConnectTo(service);
    ScriptedWebDialogs dialogs;
    dialogs.passwords = {QStringLiteral("hemligt")};

    EXPECT_EQ(Submitter().Submit(), u"inl-4711");
    EXPECT_EQ(dialogs.agreements, QStringList{"Villkor för inlämning"});
    const QList<QJsonObject> filed = service.Calls("diar/submissions");
    // An assertion that stops the case, because the lines below index the first element.
    ASSERT_EQ(filed.size(), 1);
    EXPECT_EQ(filed[0].value(u"document").toString(), document);
    EXPECT_EQ(filed[0].value(u"username").toString(), user);
    EXPECT_EQ(filed[0].value(u"password").toString(), u"hemligt");
    EXPECT_EQ(filed[0].value(u"customerId").toString(), guid);
    ASSERT_EQ(service.Calls("diar/submissions/accept").size(), 1);
    EXPECT_EQ(service.Calls("diar/submissions/accept")[0].value(u"submissionId").toString(), u"inl-4711");
    EXPECT_TRUE(LogText().contains(u"UserAgreementAccepted OK"));

    EXPECT_EQ(QuerySubmissionStatus(false, QStringLiteral("inl-4711"), Account()), u"Mottagen av Bolagsverket");
    // The queue held one password, so a second prompt, for the status call, would have been
    // cancelled and the status would have come back empty.
    EXPECT_EQ(dialogs.passwordPrompts, 1) << "the password typed once is kept for the run";
}

TEST_F(WebServices, AFilingThatTheServiceDidNotConfirmIsNotReported)
{
    // Each row pairs the answer to the filing with the answer to the acceptance; an empty second
    // answer stands where the filing already fails. A code of 0 is not enough for success: the
    // third row has it and still fails, because its result carries error 12.
    const struct {
        StandInService::Answer create;
        StandInService::Answer accept;
        const char* what;
    } cases[] = {
        {{.rawBody = "{\"code\": 0, \"result\": {\"id\": \"inl-1\""}, {}, "an answer that is not JSON"},
        {{.rawBody = "<html>Underhåll</html>"}, {}, "a web page"},
        {{.code = 0, .result = {{"error", 12}, {"errorMessage", "Fel organisationsnummer"}}}, {}, "a result that carries an error"},
        {{.code = 0, .result = {{"userAgreementAccepted", true}}}, {}, "a result without an id"},
        {{.httpStatus = 500}, {}, "a server error"},
        {{.code = 0, .result = {{"id", "inl-2"}, {"userAgreementAccepted", false}}},
         {.code = 0, .result = {{"error", 3}, {"errorMessage", "Avtalet kunde inte godkännas"}}},
         "an acceptance that the service refused"},
        {{.code = 0, .result = {{"id", "inl-3"}, {"userAgreementAccepted", false}}}, {.code = 412}, "an acceptance that failed"},
    };
    for (const auto& [create, accept, what] : cases) {
        StandInService service;
        service.On("diar/submissions", create);
        service.On("diar/submissions/accept", accept);
        ConnectTo(service);
        // Kept anew in each round, so the call goes out without a prompt. The dialogs of this case
        // have no password queued and would cancel one.
        PasswordStore::Keep(user, QStringLiteral("hemligt"));
        ScriptedWebDialogs dialogs;
        EXPECT_EQ(Submitter().Submit(), QString()) << what;
        // Shows that the empty id comes from the answer and not from a call that was given up
        // before it was sent.
        EXPECT_EQ(service.Calls("diar/submissions").size(), 1) << what << ": the call was made";
        EXPECT_FALSE(User().LastText().isEmpty()) << what << ": the user is told";
    }
}

TEST_F(WebServices, ATimeOutTakesTheFailureRoad)
{
    StandInService service;
    // The request is taken but gets no answer, so only the client's own limit of 300 ms can end
    // the call, and it does so with code 896.
    service.On("diar/submissions", StandInService::Answer{.silent = true});
    ConnectTo(service);
    PasswordStore::Keep(user, QStringLiteral("hemligt"));
    SetServiceTimeout(std::chrono::milliseconds(300));
    EXPECT_EQ(Submitter().Submit(), QString());
    EXPECT_TRUE(User().Texts().contains(QString("Anrop misslyckades.\r\n\r\nFelkod: 896\r\nFeltext: %1").arg(ServiceErrorText(896))));
}

TEST_F(WebServices, ARefusedLoginAsksAgainUntilTheUserGivesUp)
{
    StandInService service;
    // Captured by reference in the handler below and set back to 0 before the second part, so it
    // counts the requests that reached the service in each part.
    int attempts = 0;
    service.On("diar/submissions", [&attempts](const QJsonObject& request) {
        ++attempts;
        // Code 979 makes the client ask for the password again. With "fel", "fel igen" and "rätt"
        // queued, two requests are refused and the third returns the id, which gives three
        // attempts.
        if (request.value(u"password").toString() != u"rätt")
            return StandInService::Answer{.code = 979};
        return StandInService::Answer{.result = {{"id", "inl-9"}}};
    });
    ConnectTo(service);
    {
        // The inner scope takes these dialogs away before the second set is installed further
        // down.
        ScriptedWebDialogs dialogs;
        dialogs.passwords = {QStringLiteral("fel"), QStringLiteral("fel igen"), QStringLiteral("rätt")};
        EXPECT_EQ(Submitter().Submit(), u"inl-9") << "an absent userAgreementAccepted counts as accepted";
        EXPECT_EQ(attempts, 3);
        EXPECT_TRUE(dialogs.agreements.isEmpty());
    }
    // The login that succeeded left its password in the store; without this the second part would
    // file at once and never prompt.
    PasswordStore::Forget(user);
    attempts = 0;
    ScriptedWebDialogs dialogs;
    dialogs.passwords = {QStringLiteral("fel")};
    const qsizetype boxesBefore = User().boxes.size();
    EXPECT_EQ(Submitter().Submit(), QString());
    EXPECT_EQ(attempts, 1);
    // One password is typed and refused, then the second prompt finds the queue empty and cancels.
    // That makes two prompts but one request.
    EXPECT_EQ(dialogs.passwordPrompts, 2);
    ASSERT_EQ(User().boxes.size(), boxesBefore + 1) << "only the refusal's warning; the cancel shows nothing more";
    EXPECT_EQ(User().LastText(), SvcLinkHelper::LoginRefusedText());
}

TEST_F(WebServices, AnExpiredPasswordIsOfferedToBeChanged)
{
    StandInService service;
    // The two paths answer with different codes, so the 981 found below must come from the link
    // call itself and not from the expiry check.
    service.On("account/password-expiry", StandInService::Answer{.code = 980});
    service.On("account/single-use-link", StandInService::Answer{.code = 981});
    ConnectTo(service);
    // Queued before the call, since the question comes up while RunWithLogin is still running.
    User().Answer(u"Nej");
    int error = 0;
    SLC_LoginToken::CGetSingleUseLink call;
    // The call brings its own password, so the login needs no prompt and this case installs no
    // scripted dialogs.
    call.SetPassword(QStringLiteral("gammalt"), false);
    EXPECT_FALSE(SvcLinkHelper::RunWithLogin(true, error, user, call));
    EXPECT_EQ(error, 981);
    EXPECT_EQ(User().LastText(),
              QString("Ditt lösenord till %1 har upphört att gälla. Vill du byta lösenord nu?").arg(SvcLinkHelper::portalHost));
}

TEST_F(WebServices, ThePasswordExpiryQuestionComesOnceADayWithinThirtyDays)
{
    // The two sides of the limit: 30 days left is the last value that raises the question, 31 the
    // first that does not.
    for (const auto& [days, asked] : {std::pair{30, true}, std::pair{31, false}}) {
        StandInService service;
        service.On("account/password-expiry", StandInService::Answer{.result = {{"days", days}}});
        ConnectTo(service);
        // A separate user for each round keeps the password of one round away from the other. The
        // fixture does not know these names, so the loop forgets them at its end.
        const QString someone = QString("user%1@byran.example").arg(days);
        PasswordStore::Keep(someone, QStringLiteral("hemligt"));
        const qsizetype before = User().boxes.size();
        User().Answer(u"Nej");
        // The password is returned although the user answers no to changing it; the question does
        // not hold up the caller.
        EXPECT_EQ(SvcLinkHelper::GetStoredPassword(someone), u"hemligt");
        EXPECT_EQ(User().boxes.size() - before, asked ? 1 : 0) << days;
        EXPECT_EQ(SvcLinkHelper::GetStoredPassword(someone), u"hemligt");
        // Measured from the same starting count as above, so with 30 days left a total of 1 after
        // two calls means that the second call asked nothing.
        EXPECT_EQ(User().boxes.size() - before, asked ? 1 : 0) << days << ": not twice on one day";
        PasswordStore::Forget(someone);
    }
}

TEST_F(WebServices, TheRelatedCompanyIsChosenOnlyAmongSeveral)
{
    StandInService service;
    QJsonArray customers;
    // Holds the array by reference, so each append below changes what the next request gets.
    service.On("portal/related-customers", [&customers](const QJsonObject&) {
        return StandInService::Answer{.result = {{"customers", customers}}};
    });
    ConnectTo(service);
    PasswordStore::Keep(user, QStringLiteral("hemligt"));
    ScriptedWebDialogs dialogs;
    // Index 1 is the second line. While a single company is listed it would point past the end, so
    // the "g-1" result also shows that the choice was skipped.
    dialogs.chosenCompany = 1;
    EXPECT_EQ(SvcLinkHelper::GetRelatedCustomerGuid({}, user), QString());
    customers.append(QJsonObject{{"guid", "g-1"}, {"name", "Alfa AB"}, {"orgNo", "5599990016"}});
    EXPECT_EQ(SvcLinkHelper::GetRelatedCustomerGuid({}, user), u"g-1");
    EXPECT_TRUE(dialogs.companyLines.isEmpty());
    customers.append(QJsonObject{{"guid", "g-2"}, {"name", "Beta AB"}, {"orgNo", "5560000001"}});
    EXPECT_EQ(SvcLinkHelper::GetRelatedCustomerGuid({}, user), u"g-2");
    // Each line is the name, a tab and the organisation number, in the order in which the service
    // sent them.
    EXPECT_EQ(dialogs.companyLines, (QStringList{"Alfa AB\t5599990016", "Beta AB\t5560000001"}));
    dialogs.chosenCompany = -1;
    EXPECT_EQ(SvcLinkHelper::GetRelatedCustomerGuid({}, user), QString());
}

// Unlike a failed filing, a failed status query leaves the user undisturbed: the text comes back
// empty, no box is added and the code goes to the log.
TEST_F(WebServices, StatusErrorsAreOnlyLogged)
{
    StandInService service;
    service.On("diar/submissions/status", StandInService::Answer{.code = 895});
    ConnectTo(service);
    PasswordStore::Keep(user, QStringLiteral("hemligt"));
    const qsizetype before = User().boxes.size();
    EXPECT_EQ(QuerySubmissionStatus(false, QStringLiteral("inl-1"), Account()), QString());
    EXPECT_EQ(User().boxes.size(), before);
    EXPECT_TRUE(LogText().contains(u"Digital Error calling GetSubmitStatus: 895"));
}

TEST(WebServiceSettings, AddressesGetASecureSchemeAndOneSlash)
{
    // A missing scheme becomes https, while a given http is kept. The slash is added only where
    // there is none, and an empty address stays empty instead of becoming a bare scheme.
    const struct {
        QString given;
        QString normal;
    } cases[] = {{"minsida.example.se", "https://minsida.example.se/"},
                 {"https://tjanster.example.se/", "https://tjanster.example.se/"},
                 {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
                 {"", ""}};
    for (const auto& [given, normal] : cases)
        EXPECT_EQ(SvcLinkHelper::NormaliseUrl(given), normal) << given;
}

// Three addresses are turned down before anything is sent: plain HTTP to another host, a scheme
// that is not HTTP, and a .invalid name, which has a code of its own. The unchanged counter proves
// that no request left.
TEST(WebServiceSettings, PlainHttpCarriesNothingButToThisMachine)
{
    const int before = ServiceRequestsSent();
    EXPECT_EQ(PostServiceCall(QStringLiteral("http://tjanster.example.se/services"), {{"password", "hemligt"}}).code,
              ServiceCode::InsecureAddress);
    EXPECT_EQ(PostServiceCall(QStringLiteral("ftp://tjanster.example.se/services"), {}).code, ServiceCode::InsecureAddress);
    EXPECT_EQ(PostServiceCall(QStringLiteral("https://tjanster.kelvo.invalid/services"), {}).code, ServiceCode::NoAddress);
    EXPECT_EQ(ServiceRequestsSent(), before);
}

// The bytes that gzip makes of the input.
QByteArray Gzipped(const QByteArray& input)
{
    // Zeroed, so that zlib finds null allocator pointers and uses its own allocation.
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // The bound can be asked for only after the initialisation. It is large enough for the single
    // deflate call with Z_FINISH to write everything, and the buffer is cut to the real length
    // afterwards.
    QByteArray output(qsizetype(deflateBound(&stream, uLong(input.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(output.size());
    deflate(&stream, Z_FINISH);
    output.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return output;
}

// A hostile service on the loopback address: the address check holds for every hop, the time limit for the whole call, and an answer
// that is too long or cut short is none. Each call ends within its limit, whatever the service does.
TEST(WebServiceSettings, AHostileServiceGetsNoPasswordAndNoSuccess)
{
    using namespace std::chrono_literals;
    StandInService service, elsewhere;
    const QJsonObject login{{"username", user}, {"password", "hemligt"}};
    const QByteArray envelope = R"({"code":0,"result":{}})";
    // Makes a handler that writes a raw answer and closes. The head comes without its last line
    // break, which is added here with the blank line. Both texts are captured by value because the
    // handler runs long after this call, and disconnectFromHost sends what is still buffered
    // before it closes.
    const auto reply = [](const QByteArray& head, const QByteArray& body = {}) {
        return [head, body](QTcpSocket* socket) {
            socket->write("HTTP/1.1 " + head + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        };
    };
    // This machine, under an address that is not the loopback's: it stands in for another host.
    const QString otherHost = QString(elsewhere.BaseUrl()).replace(QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"));
    elsewhere.On("stulet", StandInService::Answer{});
    // Status 307 keeps the method and the body, so following it would send the login along to the
    // other host.
    service.On("vidare", {.raw = reply("307 Vidare\r\nLocation: " + otherHost.toUtf8() + "stulet\r\nContent-Length: 0")});
    // The first hop stays on the same host and is followed; the second is the one that leaves it.
    // A check of the first hop alone would let the password through.
    service.On("via", {.raw = reply("307 Vidare\r\nLocation: /vidare\r\nContent-Length: 0")});
    // Announces 200 bytes, sends the 22 of the envelope and closes. The part received is valid
    // JSON, so only the missing length tells that the answer was cut.
    service.On("kort", {.raw = reply("200 OK\r\nContent-Type: application/json\r\nContent-Length: 200", envelope)});
    // Compressed, and cut in the checksum after the data: it still expands to the whole envelope.
    const QByteArray gzipped = Gzipped(envelope);
    // The gzip trailer is 8 bytes, a checksum and a length of 4 each. Without the last 6, two
    // bytes of the checksum remain, while Content-Length still gives the full size.
    service.On("gzipkort", {.raw = reply("200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                             QByteArray::number(gzipped.size()),
                                         gzipped.first(gzipped.size() - 6))});
    // The body is as short as in "kort", yet the expected code differs: the announced 300,000,000
    // bytes alone are enough to turn the answer down.
    service.On("stor", {.raw = reply("200 OK\r\nContent-Type: application/json\r\nContent-Length: 300000000", envelope)});
    // Sends 20 MiB without a Content-Length, so the size can be found only by counting what
    // arrives.
    service.On("utanlangd", {.raw = [](QTcpSocket* socket) {
                   socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                                 "{\"code\":0,\"result\":{\"x\":\"");
                   for (int i = 0; i < 20; ++i)
                       socket->write(QByteArray(1 << 20, 'a'));
                   socket->write("\"}}");
                   socket->disconnectFromHost();
               }});
    // A byte each 100 ms, well within the idle limit, for longer than the whole call may take.
    service.On("droppar", {.raw = [](QTcpSocket* socket) {
                   socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n");
                   // Owned by the socket, so the timer goes when the connection does and cannot
                   // fire on a deleted socket.
                   auto* timer = new QTimer(socket);
                   QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent = 0]() mutable {
                       // Sixty bytes at 100 ms apart last about 6 seconds, well past the 1000 ms
                       // limit set below, and still fall short of the 100 announced.
                       if (++sent > 60 || socket->state() != QAbstractSocket::ConnectedState) {
                           timer->stop();
                           socket->disconnectFromHost();
                           return;
                       }
                       socket->write(" ");
                   });
                   timer->start(100);
               }});
    SetServiceTimeout(1000ms);
    const struct {
        const char* path;
        int code;
    } cases[] = {{"vidare", ServiceCode::RedirectRefused}, {"via", ServiceCode::RedirectRefused}, {"kort", ServiceCode::NoConnection},
                 {"gzipkort", ServiceCode::NoConnection},  {"stor", ServiceCode::InvalidReply},   {"utanlangd", ServiceCode::InvalidReply},
                 {"droppar", ServiceCode::TimedOut}};
    for (const auto& [path, code] : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(PostServiceCall(service.BaseUrl() + QString::fromUtf8(path), login).code, code) << path;
        // Leaves room above the 1000 ms limit for a slow machine, yet is less than the 6 seconds
        // that the dripping answer would take.
        EXPECT_LT(clock.elapsed(), 3000) << path;
    }
    EXPECT_EQ(elsewhere.received.size(), 0) << "the password went to another host over plain HTTP";
    // This case has no fixture, so it puts the long limit back itself.
    SetServiceTimeout(15000ms);
}

// The client counts a body against its cap as it reads it: a reply that passes the cap in its second piece and then stands still ends
// at once as too large, where Qt's progress report, which comes at most every tenth of a second, would leave it waiting. None of it
// is kept, and no byte past the cap is handed over.
TEST(WebServiceSettings, ABodyPastItsCapEndsWhereItPassesIt)
{
    using namespace std::chrono_literals;
    // 262,144 bytes. The first piece is half of it; the second is the other half and 100 more, so
    // the total passes the cap by 100 bytes.
    constexpr qint64 cap = 256 << 10;
    StandInService service;
    service.On("forstor", {.raw = [](QTcpSocket* socket) {
                   socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + QByteArray(cap / 2, 'a'));
                   // The socket is the context of the shot, so nothing is written if it is gone by
                   // then. The connection is left open afterwards, so the client has to end the
                   // transfer by itself.
                   QTimer::singleShot(30ms, socket, [socket] { socket->write(QByteArray(cap / 2 + 100, 'b')); });
               }});
    // The transfer timeout of 4000 ms lies above the 2000 ms checked below, so an end by timeout
    // cannot pass for an end at the cap.
    const HttpRequest request{.url = QUrl(service.BaseUrl() + QStringLiteral("forstor")), .transferTimeout = 4000ms, .maxBodySize = cap};
    // The same request runs twice, once with the body collected in the result and once with its
    // pieces given to a callback.
    for (const bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "handed over" : "kept");
        QElapsedTimer clock;
        clock.start();
        std::optional<HttpResult> result;
        qint64 handed = 0;
        // The callbacks write to the locals declared above. Those are declared before the
        // transfer, so it is destroyed first and cannot call into variables that are gone.
        const std::unique_ptr<HttpTransfer> transfer =
            StartHttp(request, {.finished = [&](const HttpResult& ended) { result = ended; },
                                .data = handedOver ? std::function<bool(QByteArrayView)>([&](QByteArrayView piece) {
                                    handed += piece.size();
                                    return true;
                                })
                                                   : nullptr});
        // StartHttp returns before the transfer has ended, so events are processed here until the
        // finished callback fills the result. The 10 second bound keeps a transfer that never ends
        // from hanging the run.
        while (!result && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->tooLarge) << result->errorText.toStdString();
        EXPECT_TRUE(result->body.isEmpty());
        EXPECT_LE(handed, cap);
        EXPECT_LT(clock.elapsed(), 2000);
    }
}

// A call that ends at its time-out answers then, also where Qt's network thread is still busy with a head of megabytes that never
// ends: the request is not waited for.
TEST(WebServiceSettings, ACallThatTimesOutAnswersAtItsTimeOut)
{
    using namespace std::chrono_literals;
    StandInService service;
    // An 8 MiB header line with no line break after it, so the head is never complete and no
    // status or body can be handed on.
    service.On("huvud", {.raw = [](QTcpSocket* socket) { socket->write("HTTP/1.1 200 OK\r\nX-Fyllnad: " + QByteArray(8 << 20, 'x')); }});
    SetServiceTimeout(1000ms);
    QElapsedTimer clock;
    clock.start();
    const ServiceReply reply = PostServiceCall(service.BaseUrl() + QStringLiteral("huvud"), {{"x", 1}});
    // Taken before the limit is restored and the checks run, so it measures the call alone.
    const qint64 took = clock.elapsed();
    SetServiceTimeout(15000ms);
    // Any failure code will do here; what this case pins down is the time.
    EXPECT_NE(reply.code, ServiceCode::Ok);
    EXPECT_LT(took, 3000);
}

// Where a call may be sent on: the body, with the password, goes along, so only to the same host and port, and never from HTTPS down
// to plain HTTP, which the loopback address would take.
TEST(WebServiceSettings, ARedirectCarriesThePasswordNowhereElseAndNeverDownFromHttps)
{
    const struct {
        const char* from;
        const char* to;
        bool followed;
    } cases[] = {
        {"https://tjanster.example.se/a", "https://tjanster.example.se/b", true},
        {"https://tjanster.example.se/a", "https://TJANSTER.example.se:443/b", true},
        {"https://tjanster.example.se/a", "https://annan.example.se/b", false},
        {"https://tjanster.example.se/a", "https://tjanster.example.se:8443/b", false},
        {"https://tjanster.example.se/a", "http://tjanster.example.se/b", false},
        {"https://127.0.0.1:8443/a", "http://127.0.0.1:8443/b", false},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8081/b", false},
        {"http://127.0.0.1:8080/a", "http://localhost:8080/b", false},
        {"http://127.0.0.1:8080/a", "https://127.0.0.1:8080/b", true},
    };
    for (const auto& [from, to, followed] : cases)
        EXPECT_EQ(IsAllowedServiceRedirect(QUrl(QString::fromUtf8(from)), QUrl(QString::fromUtf8(to))), followed) << from << " -> " << to;
    // A request without a password of its own, such as a download, may go to another host, but not down from HTTPS either.
    EXPECT_TRUE(IsNoLessSafeRedirect(QUrl(u"https://a.example.se/"_qs), QUrl(u"https://b.example.se/"_qs)));
    // A change of port is accepted here, whereas the stricter check above refuses the step from
    // 8080 to 8081.
    EXPECT_TRUE(IsNoLessSafeRedirect(QUrl(u"http://127.0.0.1/"_qs), QUrl(u"http://127.0.0.1:81/"_qs)));
    EXPECT_FALSE(IsNoLessSafeRedirect(QUrl(u"https://127.0.0.1/"_qs), QUrl(u"http://127.0.0.1/"_qs)));
    EXPECT_FALSE(IsNoLessSafeRedirect(QUrl(u"https://a.example.se/"_qs), QUrl(u"ftp://a.example.se/"_qs)));
}

// A chain of redirects on this machine: ten are followed, the eleventh ends the request, whichever way it is sent: a call of the
// services (a post with the password, each hop asked), a download with a cap (each hop a request of its own) and one without (Qt
// follows them). And a call sent on to another port of this machine gets no password there.
TEST(WebServiceSettings, TenRedirectsAreFollowedAndNoMore)
{
    using namespace std::chrono_literals;
    StandInService service, elsewhere;
    const QByteArray envelope = R"({"code":0,"result":{}})";
    // Each address points to the one numbered below it, and "hopp0" gives the real answer, so
    // starting at n means exactly n redirects. The loop runs one past the maximum to provide the
    // start of the chain that is too long.
    for (int hop = 1; hop <= maxRedirects + 1; ++hop)
        service.On(QStringLiteral("hopp%1").arg(hop), StandInService::Answer{.raw = [hop](QTcpSocket* socket) {
                       socket->write("HTTP/1.1 307 Vidare\r\nLocation: /hopp" + QByteArray::number(hop - 1) +
                                     "\r\nContent-Length: 0\r\n\r\n");
                       socket->disconnectFromHost();
                   }});
    service.On("hopp0", StandInService::Answer{});
    elsewhere.On("stulet", StandInService::Answer{});
    service.On("till-annan-port", StandInService::Answer{.raw = [&elsewhere](QTcpSocket* socket) {
                   socket->write("HTTP/1.1 307 Vidare\r\nLocation: " + elsewhere.BaseUrl().toUtf8() +
                                 "stulet\r\nContent-Length: 0\r\n\r\n");
                   socket->disconnectFromHost();
               }});
    const QJsonObject login{{"username", "anna@byran.example"}, {"password", "hemligt"}};
    // Builds the address that lies the given number of redirects away from the final answer.
    const auto chain = [&](int hops) { return service.BaseUrl() + QStringLiteral("hopp%1").arg(hops); };

    EXPECT_EQ(PostServiceCall(chain(maxRedirects), login).code, ServiceCode::Ok);
    EXPECT_EQ(PostServiceCall(chain(maxRedirects + 1), login).code, ServiceCode::HttpError);
    // A cap of 0 stands for no cap; the other value is 1 MiB, far more than the answer needs, so
    // neither round ends because of size.
    for (const qint64 cap : {qint64(0), qint64(1) << 20}) {
        const auto get = [&](int hops) {
            return SendHttp({.url = QUrl(chain(hops)), .followSafeRedirects = true, .maxBodySize = cap}, {.limit = 10000ms});
        };
        const HttpResult followed = get(maxRedirects);
        EXPECT_EQ(followed.error, HttpResult::noError)
            << "cap " << cap << ": " << followed.errorText.toStdString() << " status " << followed.status.value_or(-1) << " length "
            << followed.contentLength.value_or(-1) << " body " << followed.body.size();
        // Compared byte for byte with the default answer of the scripted service, which is the
        // envelope in Qt's indented form.
        EXPECT_EQ(followed.body, QJsonDocument(QJsonObject{{"code", 0}, {"result", QJsonObject()}}).toJson()) << "cap " << cap;
        const HttpResult ended = get(maxRedirects + 1);
        EXPECT_TRUE(ended.tooManyRedirects) << "cap " << cap;
        EXPECT_NE(ended.error, HttpResult::noError) << "cap " << cap;
        EXPECT_TRUE(ended.body.isEmpty()) << "cap " << cap;
    }

    const ServiceReply refused = PostServiceCall(service.BaseUrl() + QStringLiteral("till-annan-port"), login);
    EXPECT_EQ(refused.code, ServiceCode::RedirectRefused);
    EXPECT_TRUE(ServiceErrorText(refused.code).startsWith(u"Webbtjänsten hänvisade vidare till en annan adress"))
        << "not the text of a plain address";
    EXPECT_EQ(elsewhere.received.size(), 0) << "the password went to another port";
}

TEST(WebServiceSettings, TheLibraryLogFollowsLogSvcLink)
{
    const QString libraryIni = AppendPath(GetIniFolder(), u"SvcLink.ini");
    // Without the setting the library log is on; 0 turns it off, and 2 is written as 1, since the
    // library's file holds just on or off.
    const struct {
        std::optional<int> setting;
        int logg;
    } cases[] = {{std::nullopt, 1}, {0, 0}, {2, 1}};
    for (const auto& [setting, logg] : cases) {
        // An absent value has to be tested by deleting the key, as the round before may have
        // written one.
        if (setting)
            WriteSettingInt(SvcLinkHelper::logKey, *setting);
        else
            DeleteSetting(SvcLinkHelper::logKey);
        SvcLinkHelper::InitWebServices();
        // The fallback of -1 is neither of the expected values, so an entry that was not written
        // fails the check.
        EXPECT_EQ(ReadIniInt(u"SvcLinkDll", u"Logg", -1, libraryIni), logg);
    }
    DeleteSetting(SvcLinkHelper::logKey);
}

TEST(SubmissionResults, ReadFieldsAsTheCallersExpect)
{
    // The first value holds a real tab and the members are split by a real line break. JSON does
    // not allow a bare tab inside a string, which is why such characters are removed before
    // parsing.
    const QString result = QStringLiteral("{\"id\": \"a\tb\", \"n\": 7,\r\n \"ok\": false, \"d\": \"2026-03-31T10:00:00Z\", \"x\": null}");
    EXPECT_EQ(GetJsonText(result, "id"), u"ab") << "tabs and line breaks are dropped before parsing";
    EXPECT_EQ(GetJsonText(result, "x"), QString());
    EXPECT_EQ(GetJsonText(result, "missing"), QString());
    // A value of the wrong type gives a visible marker, while null and a missing field both give
    // an empty string.
    EXPECT_EQ(GetJsonText(result, "n"), u"<Felaktig type>");
    EXPECT_EQ(GetJsonInt(result, "n"), 7);
    EXPECT_FALSE(GetJsonBool(result, "ok"));
    // A missing flag reads as true, and so does one in text that cannot be parsed. This is why a
    // filing answer without userAgreementAccepted goes through with no agreement shown.
    EXPECT_TRUE(GetJsonBool(result, "missing"));
    EXPECT_EQ(GetJsonDate(result, "d").ToString(), u"2026-03-31");
    // Broken JSON gives a text of its own, so a caller can tell it from a field that is merely
    // missing.
    EXPECT_EQ(GetJsonText(QStringLiteral("{\"id\": "), "id"), invalidJsonText);
    EXPECT_TRUE(GetJsonBool(QStringLiteral("nonsens"), "userAgreementAccepted"));
}

TEST(SubmissionResults, ALongErroneousResultIsLoggedInPart)
{
    QString result = QStringLiteral("{\"error\": 1, \"errorMessage\": \"\", \"pad\": \"");
    // Fills up to exactly 2001 characters: 41 of prefix, 1958 of padding and the 2 that close the
    // text. That is one more than the 2000 the log takes.
    result += QString(2001 - result.size() - 2, u'x') + QStringLiteral("\"}");
    ASSERT_EQ(result.size(), 2001);
    // An error number that is not 0 is enough for the result to be reported as failed, even with
    // an empty message.
    EXPECT_TRUE(ReportResultError(u"CreateSubmission", result));
    // The log keeps the first 2000 characters and adds the full length, so a reader can see that
    // the text was cut.
    EXPECT_TRUE(LogText().contains(QString("Error in result from CreateSubmission : %1: Length:2001").arg(result.left(2000))));
}
