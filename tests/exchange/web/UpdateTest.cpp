/*
 * Follows an update from reading the query, through asking for a version, offering it and
 * downloading it, to starting the installer once its signature checks. KelvoUpdate gets its kit
 * and its prompt from outside: tests of its decisions give it FakeKit and ScriptedPrompt with set
 * answers, while tests of the transfer run RenewKitClient against a StandInService. Its clock, its
 * pause and the start of the installer can be replaced as well, so long waits pass at once and no
 * program is run. Settings and registry values outlive a test, so the tests delete those they
 * write, and answers to the user's questions are queued before the call that asks them.
 */
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/InstallerSignature.h"
#include "exchange/web/KelvoUpdate.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/fixtures/StandInService.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The same path is used below the user's root and the machine's root; each test picks the root it
// needs.
constexpr QStringView updaterKey = u"Software\\Kelvo Qelt\\Kelvo Update";

// A key pair of our own, so that a signature can be made as the maker makes it.
struct SigningKey {
    SigningKey()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        // The pointer is null before this call, which makes OpenSSL allocate the pair; the
        // destructor frees it.
        EVP_PKEY_keygen(context, &key);
        EVP_PKEY_CTX_free(context);
    }
    ~SigningKey() { EVP_PKEY_free(key); }
    // A copy would hold the same pointer and free the key a second time.
    Q_DISABLE_COPY_MOVE(SigningKey)

    QString PublicKeyBase64() const
    {
        // Null makes i2d_PUBKEY allocate the buffer itself, so the bytes are copied out and the
        // buffer is released with OPENSSL_free.
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key, &der);
        const QByteArray bytes(reinterpret_cast<const char*>(der), length);
        OPENSSL_free(der);
        return QString::fromLatin1(bytes.toBase64());
    }
    QByteArray Sign(const QByteArray& content) const
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // No digest is named because Ed25519 takes the message itself, in a single call, and not a
        // hash prepared beforehand.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        size_t length = 0;
        // With no buffer the call only gives the length, 64 bytes for Ed25519; the second call
        // writes the signature.
        EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(content.constData()), size_t(content.size()));
        QByteArray signature(qsizetype(length), '\0');
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(content.constData()), size_t(content.size()));
        EVP_MD_CTX_free(context);
        return signature;
    }
    EVP_PKEY* key = nullptr;
};

// RenewKit with its answers given.
struct FakeKit : RenewKit {
    bool IsDownloadServiceAllowed() override { return allowed; }
    // The comma runs Failing() first, so with `fails` set the call throws and the prepared answer
    // is never returned.
    int IsInstallationPrepared(const UpdateQuery&) override { return Failing(), prepared; }
    int IsInstallationAvailable(const UpdateQuery&) override { return Failing(), available; }
    // Knows two keys and gives an empty string for any other.
    QString GetValueForKey(QStringView key) override { return key == u"MsiVersion" ? version : key == u"VersionLink" ? link : QString(); }
    void IgnoreThisVersion() override { ++ignored; }
    // Reports once, within the call itself, and returns. What the download does after that is up
    // to the test, which calls `reporter` from its replaced pause.
    void DownloadInstallation(const Progress& progress) override
    {
        Failing();
        // Stored after Failing(), so a download that throws leaves the earlier reporter in place.
        reporter = progress;
        if (progress)
            progress(firstFraction);
    }
    QString GetInstallationFilepath() override { return Failing(), installer; }
    void Failing() const
    {
        if (fails)
            throw std::runtime_error("kit failure");
    }
    QString GetSignatureFilepath() override { return signature; }

    bool allowed = true;
    int prepared = RenewCode::None;
    int available = RenewCode::Yes;
    QString version = QStringLiteral("2026.2");
    // In capitals so that the menu test can show that the scheme is removed whatever its case.
    QString link = QStringLiteral("HTTPS://www.example.se/nyheter");
    int ignored = 0;
    QString installer, signature;
    // The default tells of a finished download at once; a test of a slow or failing one sets a
    // lower value.
    double firstFraction = 1.0;
    bool fails = false;
    // Empty until a download has been asked for, so it may be called only after HandleDownLoad has
    // got that far.
    Progress reporter;
};

struct ScriptedPrompt : UpdatePrompt {
    // Keeps each offer for the test to look at and answers with the choice set beforehand, without
    // waiting for anyone.
    Choice Show(const Offer& offer) override
    {
        offers.append(offer);
        return choice;
    }
    Choice choice = Choice::Install;
    QList<Offer> offers;
};

} // namespace

TEST(Update, WithoutAnUpdateServerStopsSilentlyAtStartAndWarnsFromTheMenu)
{
    FakeKit kit;
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    UpdateQuery query;
    // The last argument tells the two roads apart: true for the check at the program's start,
    // false for the one from the menu.
    EXPECT_FALSE(update.ReadUpdateQuery(query, QStringLiteral("49"), {}, true));
    EXPECT_TRUE(User().Texts().isEmpty());
    EXPECT_FALSE(update.ReadUpdateQuery(query, QStringLiteral("49"), {}, false));
    EXPECT_EQ(User().LastText(),
              u"Felaktig installation (uppgifter om uppdateringsserver saknas). Programmet måste installeras om eller repareras.");

    // Gets the next call past the missing server, so that it stops at the customer number instead.
    WriteRegistryInt(RegistryRoot::CurrentUser, updaterKey, u"UpdateServerPort", 0);
    EXPECT_TRUE(KelvoUpdate::HasUpdateServerSettings()) << "a port of 0 of the user alone names a server";
    const qsizetype told = User().Texts().size();
    EXPECT_FALSE(update.ReadUpdateQuery(query, QStringLiteral("49"), {}, false)) << "no customer number, no check";
    EXPECT_EQ(User().Texts().size(), told) << "and no message";
    WriteSettingString(u"KundNr", u"10442");
    WriteSettingString(u"KelvoUpdatePreview", u"beta");
    // The product and the customer text come from the arguments, the customer number and the
    // preview from the settings just written.
    ASSERT_TRUE(update.ReadUpdateQuery(query, QStringLiteral("49"), QStringLiteral("byrå"), false));
    EXPECT_EQ(query.customerNumber, u"10442");
    EXPECT_EQ(query.product, u"49");
    EXPECT_EQ(query.version, u"2026.1") << "the file version up to its first blank";
    EXPECT_EQ(query.customerText, u"byrå");
    EXPECT_EQ(query.preview, u"beta");
    DeleteSetting(u"KundNr");
    DeleteSetting(u"KelvoUpdatePreview");
    DeleteRegistryValue(RegistryRoot::CurrentUser, updaterKey, u"UpdateServerPort");
}

TEST(Update, AServiceDisabledValueSwitchesTheUpdaterOffWhateverItHolds)
{
    EXPECT_TRUE(KelvoUpdate::IsKelvoUpdateEnabled());
    WriteRegistryInt(RegistryRoot::LocalMachine, updaterKey, u"ServiceDisabled", 0);
    EXPECT_FALSE(KelvoUpdate::IsKelvoUpdateEnabled());
    // Has to be gone before the setting is tried, or the check below would hold whatever the
    // setting does.
    DeleteRegistryValue(RegistryRoot::LocalMachine, updaterKey, u"ServiceDisabled");
    WriteSettingInt(u"UseKelvoUpdate", 0);
    EXPECT_FALSE(KelvoUpdate::IsKelvoUpdateEnabled());
    DeleteSetting(u"UseKelvoUpdate");
}

TEST(Update, TheMenuOffersTheVersionAndAsksBeforeItFetchesIt)
{
    FakeKit kit;
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    // Answers the question that comes after the offer; the prompt itself says Install unless told
    // otherwise.
    User().Answer(u"Fortsätt");
    EXPECT_TRUE(update.ManuallyUpdateCheck({}));
    ASSERT_EQ(prompt.offers.size(), 1);
    EXPECT_EQ(prompt.offers[0].link, u"www.example.se/nyheter") << "the scheme goes in any case";
    EXPECT_FALSE(prompt.offers[0].prepared);
    // The same offer, accepted in the prompt but declined at the question after it, so nothing is
    // to be fetched.
    User().Answer(u"Avbryt");
    EXPECT_FALSE(update.ManuallyUpdateCheck({}));

    const struct {
        int answer;
        QString text;
    } failures[] = {{RenewCode::None, "Det finns ingen ny version tillgänglig."},
                    {RenewCode::NoConnection, "Ett fel inträffade. Kontrollera din internetuppkoppling."},
                    {RenewCode::InvalidReply, "Kontrollen misslyckades. Prova gärna senare igen."}};
    for (const auto& [answer, text] : failures) {
        // The prompt would still accept, so the refusal comes from the kit's answer alone.
        kit.available = answer;
        EXPECT_FALSE(update.ManuallyUpdateCheck({})) << answer;
        EXPECT_EQ(User().LastText(), text);
    }
    prompt.choice = UpdatePrompt::Choice::Ignore;
    kit.available = RenewCode::Yes;
    EXPECT_FALSE(update.ManuallyUpdateCheck({}));
    EXPECT_EQ(kit.ignored, 1);
}

TEST(Update, StartsAnInstallerOnlyWhenItsSignatureChecks)
{
    TempFolder folder;
    SigningKey maker;
    // Signs the right content correctly, but with a key whose public half is not the one in the
    // settings.
    SigningKey other;
    const QByteArray content = "installationsprogram";
    FakeKit kit;
    kit.installer = folder.Write(u"vallkor-setup.bin", content);
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    QStringList started;
    // Takes the place of starting a program: it notes the path and reports success, so a false
    // result in the cases can only come from the check before it.
    update.startInstaller = [&started](const QString& path) {
        started.append(path);
        return true;
    };
    // Each row but the last spoils one thing, the key, the presence of the signature, its signer
    // or the content signed, and the last has all of them right.
    const struct {
        QString key;
        QByteArray signature;
        bool starts;
        const char* what;
    } cases[] = {{{}, maker.Sign(content), false, "no key in the settings"},
                 {maker.PublicKeyBase64(), {}, false, "no signature"},
                 {maker.PublicKeyBase64(), other.Sign(content), false, "another signer"},
                 {maker.PublicKeyBase64(), maker.Sign(content + "!"), false, "another file"},
                 {maker.PublicKeyBase64(), maker.Sign(content), true, "the maker's signature"}};
    for (const auto& [key, signature, starts, what] : cases) {
        // Emptied for each row, so that the count below is of this row alone.
        started.clear();
        WriteSettingString(updatePublicKeyKey, key);
        // Without a signature the kit names no file at all; otherwise each row writes over the
        // same file name.
        kit.signature = signature.isEmpty() ? QString() : folder.Write(u"vallkor-setup.bin.sig", signature);
        EXPECT_EQ(update.HandleInstall(true), starts) << what;
        EXPECT_EQ(started.size(), starts ? 1 : 0) << what;
        if (!starts) {
            EXPECT_EQ(User().LastText(), u"Fel - kan inte starta installationsprogrammet.") << what;
        }
    }
    DeleteSetting(updatePublicKeyKey);
}

// The check lives in a module beside the program; without it nothing counts as signed, and the user learns why.
TEST(Update, StartsNoInstallerWithoutTheModuleThatChecksSignatures)
{
    TempFolder folder;
    SigningKey maker;
    const QByteArray content = "installationsprogram";
    FakeKit kit;
    kit.installer = folder.Write(u"vallkor-setup.bin", content);
    kit.signature = folder.Write(u"vallkor-setup.bin.sig", maker.Sign(content));
    WriteSettingString(updatePublicKeyKey, maker.PublicKeyBase64());
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    int started = 0;
    // Counts the start and reports success in one expression, since the count is above 0 after the
    // increment.
    update.startInstaller = [&started](const QString&) { return ++started > 0; };
    // Runs however the test ends, so that later tests do not look for the module in the test's
    // folder or find its key.
    const auto restore = qScopeGuard([] {
        SetProgramModuleFolder({});
        DeleteSetting(updatePublicKeyKey);
    });
    // Nothing creates this folder, so the library cannot be found in it.
    SetProgramModuleFolder(folder.Path(u"tom"));
    EXPECT_FALSE(update.HandleInstall(true));
    EXPECT_EQ(started, 0);
    EXPECT_EQ(User().LastText(), "Fel - kan inte starta installationsprogrammet.\n\nKontrollen av installationsprogrammets signatur går "
                                 "inte att använda: programdelen libvallkorcrypto.so saknas eller kan inte läsas in. Installera om "
                                 "programmet.");

    // The kit, the key and the signature are unchanged, so the installer that starts now shows
    // that the module alone was lacking, and that a failed load is tried again.
    SetProgramModuleFolder({});
    EXPECT_TRUE(update.HandleInstall(true));
    EXPECT_EQ(started, 1);
}

TEST(Update, TheClientFetchesTheOfferedInstallerAndItsSignature)
{
    StandInService service;
    service.On("update/check", StandInService::Answer{.result = {{"available", true},
                                                                 {"msiVersion", "2026.2"},
                                                                 {"versionInfo", "Nyheter"},
                                                                 {"installer", service.BaseUrl() + "files/setup.bin"},
                                                                 {"signature", service.BaseUrl() + "files/setup.bin.sig"}}});
    service.On("files/setup.bin", StandInService::Answer{.rawBody = "program"});
    service.On("files/setup.bin.sig", StandInService::Answer{.rawBody = "signatur"});
    // The kit asks for "check" below this address, which is the path "update/check" registered
    // above.
    WriteRegistryString(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer", service.BaseUrl() + "update");
    RenewKitClient kit;
    // Has to come before the download: its reply carries the addresses of both files and the
    // values that GetValueForKey gives.
    ASSERT_EQ(kit.IsInstallationAvailable({}), RenewCode::Yes);
    EXPECT_EQ(kit.GetValueForKey(u"VersionInfo"), u"Nyheter");
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    EXPECT_TRUE(update.HandleDownLoad()) << "the wait delivers the fetch's events until the file is in place";
    // A file that cannot be read counts as empty here, so the comparison fails instead of the test
    // breaking off.
    EXPECT_EQ(ReadWholeFile(kit.GetInstallationFilepath()).value_or(QByteArray()), "program");
    EXPECT_EQ(ReadWholeFile(kit.GetSignatureFilepath()).value_or(QByteArray()), "signatur");
    DeleteRegistryValue(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer");
}

namespace {

// The program's peak of memory in the system's count, in bytes; Reset starts the count again from what it holds now.
struct PeakMemory {
    PeakMemory()
    {
        // On Linux, writing 5 to this file sets the peak of resident memory back to what the
        // process holds now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        // Read after the reset, so that the growth counts only from here and not from the peak of
        // an earlier test.
        start = Field("VmRSS:");
    }
    qint64 Growth() const { return Field("VmHWM:") - start; }
    // Finds a line such as "VmRSS:  2048 kB", takes the first word after the name and turns the
    // kilobytes into bytes, here 2097152.
    static qint64 Field(QByteArrayView name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        // Reads until a line comes back empty, since files below /proc report a size of 0 and
        // their end cannot be told from it.
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith(name))
                return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }
    qint64 start = 0;
};

// A reply of `size` bytes of 'x', in chunks or without a length, written as the socket takes it.
std::function<void(QTcpSocket*)> LongReply(qint64 size, bool chunked)
{
    // The returned function outlives this call, so it takes the size and the form by value.
    return [size, chunked](QTcpSocket* socket) {
        socket->write(chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // Shared, because the connection below holds its own copy of `feed` and both copies have
        // to go on from the same count.
        auto sent = std::make_shared<qint64>(0);
        const auto feed = [socket, sent, size, chunked] {
            constexpr qint64 piece = 1 << 20;
            static const QByteArray bytes(piece, 'x');
            // Queues a new piece only while less than 4 MiB is unsent. The service runs in the
            // measured process, so a whole reply queued here would count as the program's own
            // memory.
            while (socket->bytesToWrite() < 4 * piece && *sent < size) {
                const qint64 now = std::min(piece, size - *sent);
                // A chunk starts with its length in hexadecimal: a full piece of 1048576 bytes is
                // announced as 100000.
                if (chunked)
                    socket->write(QByteArray::number(now, 16) + "\r\n" + bytes.first(now) + "\r\n");
                else
                    socket->write(bytes.first(now));
                *sent += now;
            }
            // The signal comes again while the last bytes drain, so the property on the socket
            // keeps the ending from being written twice.
            if (*sent == size && socket->property("ended").isNull()) {
                socket->setProperty("ended", true);
                // A chunk of length 0 ends a chunked reply; the other form has no mark of its end
                // but the closed connection.
                if (chunked)
                    socket->write("0\r\n\r\n");
                socket->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        // Writes the first pieces; after that each bytesWritten signal calls for more.
        feed();
    };
}

} // namespace

// The installer is written to its file as it comes, so that the program holds a piece of it at a time however long it is, with a
// length, in chunks or until the connection ends; one past the cap of a gibibyte is stopped there and leaves no file.
TEST(Update, TheInstallerIsWrittenToItsFileAsItComesAndStoppedAtItsCap)
{
    const qint64 cap = qint64(1) << 30;
    // 96 MiB is more than the 64 MiB of growth allowed below, so a reply held whole in memory
    // would be noticed. The other two rows go 64 MiB past the cap, in each of the two forms.
    const struct {
        qint64 size;
        bool chunked;
        bool fetched;
    } cases[] = {{96 << 20, false, true}, {96 << 20, true, true}, {cap + (64 << 20), true, false}, {cap + (64 << 20), false, false}};
    for (const auto& [size, chunked, fetched] : cases) {
        SCOPED_TRACE(testing::Message() << size << (chunked ? " in chunks" : " without a length"));
        StandInService service;
        service.On("update/check", StandInService::Answer{.result = {{"available", true},
                                                                     {"msiVersion", "2026.2"},
                                                                     {"installer", service.BaseUrl() + "files/setup.bin"},
                                                                     {"signature", service.BaseUrl() + "files/setup.bin.sig"}}});
        service.On("files/setup.bin", StandInService::Answer{.raw = LongReply(size, chunked)});
        service.On("files/setup.bin.sig", StandInService::Answer{.rawBody = "signatur"});
        WriteRegistryString(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer", service.BaseUrl() + "update");
        RenewKitClient kit;
        ASSERT_EQ(kit.IsInstallationAvailable({}), RenewCode::Yes);
        // Taken after the version check, so that only the download is measured.
        const PeakMemory peak;
        std::optional<double> ended;
        // A fraction of 1 or more is the finished download, a negative one its failure, and those
        // between are only progress. Returning false lets it go on; true would ask it to stop.
        kit.DownloadInstallation([&ended](double fraction) {
            if (fraction >= 1.0 || fraction < 0)
                ended = fraction;
            return false;
        });
        // The service answers in this thread's event loop, so the download moves on only while the
        // loop is turned here.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_LT(peak.Growth(), 64 << 20);
        EXPECT_EQ(*ended, fetched ? 1.0 : -1.0);
        const QString file = AppendPath(RenewKitClient::DownloadFolder(), u"setup.bin");
        // A file that does not exist has a size of 0 as well, so this also covers the download
        // that leaves none.
        EXPECT_EQ(QFileInfo(file).size(), fetched ? size : 0);
        // Names that begin with a dot are hidden, so without QDir::Hidden the list would be empty
        // whatever lay there. No such file may stay behind, whether the fetch succeeded or not.
        EXPECT_EQ(QDir(RenewKitClient::DownloadFolder()).entryList({".vallkor-*"}, QDir::Files | QDir::Hidden), QStringList{});
        // A file left from one row would be found by the next, and the rows past the cap expect
        // none.
        QFile::remove(file);
        DeleteRegistryValue(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer");
    }
}

// A signature is a few hundred bytes: one past a mebibyte is no signature, and none is kept, so that the installer is not started.
TEST(Update, ASignaturePastItsCapIsNotKept)
{
    // The two sides of the limit: exactly 1048576 bytes are kept, one byte more is not.
    for (const qint64 size : {qint64(1) << 20, (qint64(1) << 20) + 1}) {
        SCOPED_TRACE(size);
        StandInService service;
        service.On("update/check", StandInService::Answer{.result = {{"available", true},
                                                                     {"msiVersion", "2026.2"},
                                                                     {"installer", service.BaseUrl() + "files/setup.bin"},
                                                                     {"signature", service.BaseUrl() + "files/setup.bin.sig"}}});
        service.On("files/setup.bin", StandInService::Answer{.rawBody = "program"});
        service.On("files/setup.bin.sig", StandInService::Answer{.rawBody = QByteArray(size, 's')});
        WriteRegistryString(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer", service.BaseUrl() + "update");
        RenewKitClient kit;
        ASSERT_EQ(kit.IsInstallationAvailable({}), RenewCode::Yes);
        std::optional<double> ended;
        // Notes that the download has ended, well or badly; what counts here is the signature file
        // it leaves.
        kit.DownloadInstallation([&ended](double fraction) {
            if (fraction >= 1.0 || fraction < 0)
                ended = fraction;
            return false;
        });
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        // An empty path or a missing file reads as empty, so both count as a signature that was
        // not kept.
        EXPECT_EQ(ReadWholeFile(kit.GetSignatureFilepath()).value_or(QByteArray()).size(), size <= (1 << 20) ? size : 0);
        // Otherwise the second round could find the signature that the first one kept.
        QFile::remove(AppendPath(RenewKitClient::DownloadFolder(), u"setup.bin.sig"));
        DeleteRegistryValue(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer");
    }
}

// A signature that trickles in, a byte at a time never long enough apart to stand still, ends at the service's time-out as a whole,
// and none of it is kept.
TEST(Update, ASignatureThatTricklesInEndsAtTheServiceTimeOut)
{
    using namespace std::chrono_literals;
    StandInService service;
    service.On("update/check", StandInService::Answer{.result = {{"available", true},
                                                                 {"msiVersion", "2026.2"},
                                                                 {"installer", service.BaseUrl() + "files/setup.bin"},
                                                                 {"signature", service.BaseUrl() + "files/setup.bin.sig"}}});
    service.On("files/setup.bin", StandInService::Answer{.rawBody = "program"});
    // One byte each 100 ms makes 3 s in all, well past the time-out of 800 ms set below.
    constexpr int length = 30;
    service.On("files/setup.bin.sig", StandInService::Answer{.raw = [](QTcpSocket* socket) {
                   socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n");
                   // A child of the socket, so that it stops when the client hangs up and the
                   // socket is deleted.
                   auto* trickle = new QTimer(socket);
                   QObject::connect(trickle, &QTimer::timeout, socket, [socket, sent = 0]() mutable {
                       socket->write("s");
                       if (++sent == length)
                           socket->disconnectFromHost();
                   });
                   trickle->start(100ms);
               }});
    WriteRegistryString(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer", service.BaseUrl() + "update");
    // Eight times the pause between two bytes, so a limit on silence alone would never be reached;
    // only one on the whole transfer ends it.
    SetServiceTimeout(800ms);
    RenewKitClient kit;
    ASSERT_EQ(kit.IsInstallationAvailable({}), RenewCode::Yes);
    std::optional<double> ended;
    QElapsedTimer clock;
    clock.start();
    kit.DownloadInstallation([&ended](double fraction) {
        if (fraction >= 1.0 || fraction < 0)
            ended = fraction;
        return false;
    });
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // Read before anything else is done, so that the time is that of the download alone.
    const qint64 took = clock.elapsed();
    // These tests have no fixture that would put the time-out back.
    SetServiceTimeout(15000ms);
    // The limit lies between the 800 ms of the time-out and the 3 s of the full signature, so it
    // tells the two endings apart.
    EXPECT_LT(took, 2000) << "the signature took " << length / 10 << " s to come";
    EXPECT_EQ(kit.GetSignatureFilepath(), QString());
    EXPECT_FALSE(QFileInfo::exists(AppendPath(RenewKitClient::DownloadFolder(), u"setup.bin.sig")));
    // The installer itself came through, so its file has to be removed here.
    QFile::remove(AppendPath(RenewKitClient::DownloadFolder(), u"setup.bin"));
    DeleteRegistryValue(RegistryRoot::LocalMachine, updaterKey, u"UpdateServer");
}

TEST(Update, ADownloadThatStandsStillAsksWhetherToGoOnAndAgainAfterTwentyFiveSecondsMore)
{
    FakeKit kit;
    // Reported once and never raised, so the download counts as standing still from the start.
    kit.firstFraction = 0.4;
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    qint64 now = 0;
    QList<qint64> asked;
    qsizetype seen = User().Texts().size();
    // Time is the test's own number, moved on only by the pause below, so 40 s of waiting take no
    // real time.
    update.ticks = [&now] { return now; };
    // A text added since the last pause means that a question was asked in this pass, so the time
    // is noted before it is moved on.
    update.pause = [&](int ms) {
        if (User().Texts().size() != seen) {
            seen = User().Texts().size();
            asked.append(now);
        }
        now += ms;
    };
    // Goes on at the first question and cancels at the second.
    User().Answer(u"Fortsätt").Answer(u"Avbryt");
    EXPECT_FALSE(update.HandleDownLoad());
    // 200 ms a pass: the first question once more than 15 s passed, the next 10 s later than that plus 15 s.
    ASSERT_GE(asked.size(), 2);
    // The passes fall on multiples of 200 ms, and 15000 is not yet more than 15 s, so the question
    // comes one pass later.
    EXPECT_EQ(asked[0], 15200);
    // 15200 + 10000 + 15000 is 40200, which again has to be passed, so the question comes at
    // 40400.
    EXPECT_EQ(asked[1], 40400);
    EXPECT_TRUE(User().Texts().contains(
        u"Det verkar vara problem med nedladdningen av programversion från internet. Vill du fortsätta att vänta ändå?"));
    EXPECT_EQ(User().LastText(), u"Hämtningen av den nya versionen har avbrutits.");
    // The kit may still report after the wait is over, and the answer true is how it learns to
    // stop.
    EXPECT_TRUE(kit.reporter(0.5)) << "after the cancel the kit is asked to stop";
}

TEST(Update, AFinishedDownloadWaitsForItsFileAndStopsWhenTheFetchFails)
{
    TempFolder folder;
    FakeKit kit;
    // Only the path for now: the kit reports 1 at once, but the file is not there until the pause
    // writes it.
    kit.installer = folder.Path(u"vallkor-setup.bin");
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    qint64 now = 0;
    update.ticks = [&now] { return now; };
    update.pause = [&](int ms) {
        now += ms;
        if (now == 3000)
            folder.Write(u"vallkor-setup.bin", "program");
    };
    // Counted from here, since texts of earlier tests are still in the list.
    const qsizetype before = User().Texts().size();
    EXPECT_TRUE(update.HandleDownLoad());
    EXPECT_EQ(now, 3000) << "the file came 3 s after the fraction reached 1";
    EXPECT_EQ(User().Texts().size(), before) << "nothing is asked or told";

    // A fetch that ends in failure, once it had begun, ends the wait at once.
    update.pause = [&](int ms) {
        now += ms;
        // Reports 0.2 up to 800 ms and 0 from 1000 ms on. Falling back to 0 after a start is what
        // counts as failure; the 0 reported first does not, as nothing had begun.
        kit.reporter(now < 1000 ? 0.2 : 0.0);
    };
    kit.firstFraction = 0;
    // Without this the file written in the first half would be found.
    kit.installer.clear();
    now = 0;
    EXPECT_FALSE(update.HandleDownLoad());
    // The wait ends in the very pass that reports the failure, long before the question about a
    // download standing still.
    EXPECT_EQ(now, 1000);
    EXPECT_EQ(User().LastText(), u"Hämtningen av den nya versionen har avbrutits.");
}

TEST(Update, AFailureOfTheKitIsLoggedAndWarnedOfAndTheProgramGoesOn)
{
    FakeKit kit;
    kit.fails = true;
    kit.prepared = RenewCode::Yes;
    ScriptedPrompt prompt;
    KelvoUpdate update(kit, prompt);
    // One row for each way into the updater, with the text the user sees and the text the log must
    // hold. Each way catches the kit's exception itself, so that none reaches the test.
    const struct {
        std::function<bool()> road;
        QString warning; // empty: the road tells nothing
        QString logged;
    } cases[] = {{[&] { return update.AutomaticUpdateCheck({}); }, {}, "[Kelvo Update] AutomaticUpdateCheck exception: kit failure"},
                 {[&] { return update.ManuallyUpdateCheck({}); }, "Kontrollen misslyckades. Prova gärna senare igen.",
                  "[Kelvo Update] ManuallyUpdateCheck exception: kit failure"},
                 {[&] { return update.HandleDownLoad(); }, "Hämtningen av den nya versionen har avbrutits.",
                  "Exception in [Kelvo Update] HandleDownLoad after DownloadInstallation, exception: kit failure"},
                 {[&] { return update.HandleInstall(true); }, "Oväntat fel vid start av installationsprogrammet.",
                  "Exception in HandleInstall exception: , exception: kit failure"}};
    for (const auto& [road, warning, logged] : cases) {
        // For the road that tells nothing the count has to stay, since the last text may come from
        // an earlier row or test.
        const qsizetype told = User().Texts().size();
        EXPECT_FALSE(road()) << logged;
        if (warning.isEmpty())
            EXPECT_EQ(User().Texts().size(), told) << logged;
        else
            EXPECT_EQ(User().LastText(), warning) << logged;
        // The log grows through all rows, but each text names its own road, so an earlier row
        // cannot stand in for a later one.
        EXPECT_TRUE(QString::fromUtf8(ReadWholeFile(DiagnosticLogPath()).value_or(QByteArray())).contains(logged)) << logged;
    }
    // In each road the kit threw before the prompt was reached.
    EXPECT_TRUE(prompt.offers.isEmpty());
}
