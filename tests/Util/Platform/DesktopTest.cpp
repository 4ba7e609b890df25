/*
 * Drives the functions that open files, folders and addresses, that look up the program for a type
 * and that run a child process. What reaches the desktop is collected in User().opened and
 * messages in User().Texts(), so a test can tell a refusal from a silent failure. Programs run as
 * real processes found through PATH, and one of them is a stub script that a test writes itself.
 */
#include "Util/Platform/Desktop.h"

#include "Util/Platform/Registry.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

TEST(Desktop, OpensDocumentsAndAddressesButNoPrograms)
{
    const TempFolder folder;
    const QString document = folder.Write(u"Årsredovisning #1.pdf", "%PDF-1.4");
    // The execute bit is set on a real PDF, which must open all the same.
    QFile::setPermissions(document, QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& target : {document, folder.Path(), QString("https://kelvo.invalid/a?b=1")})
        EXPECT_TRUE(ShellOpen(target)) << target;
    // The name holds a blank, an å and a #. Getting the exact path back shows that the # was not
    // taken for the start of a fragment.
    EXPECT_EQ(User().opened.value(0).toLocalFile(), document);

    // A shell script under a .pdf name: the extension passed above, so here the content has to
    // decide.
    const QString script = folder.Write(u"faktura.pdf", "#!/bin/sh\necho\n");
    for (const QString& target : {script, "file://" + script, folder.Write(u"a.EXE", "x"), folder.Write(u"a.desktop", "x"),
                                  QString("/bin/sh"), QString("ssh://kelvo.invalid"), folder.Path(u"saknas.pdf")})
        EXPECT_FALSE(ShellOpen(target)) << target;
    // Still the three from the first loop, so no refusal sent anything to the desktop.
    EXPECT_EQ(User().opened.size(), 3);
}

// What a closing or a setting names reaches the desktop only as a document of the types its place allows, or as a web address.
TEST(Desktop, OpensFromAClosingOnlyTheDocumentTypesAllowed)
{
    const TempFolder folder;
    constexpr QStringView allowed[] = {u"pdf", u"docx", u"xlsx"};
    // The upper-case extension must match the lower-case "pdf" in the list.
    const QString document = folder.Write(u"Avtal.PDF", "%PDF-1.4");
    EXPECT_TRUE(ShellOpenDocumentOfType(document, allowed, OpenFailure::Silent));
    for (const QString& target :
         {folder.Write(u"sida.html", "<html><script>x</script></html>"),
          folder.Write(u"bild.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>x</script></svg>"),
          folder.Write(u"makro.docm", "PK"), folder.Write(u"makro.xlsm", "PK"), folder.Write(u"start.jnlp", "<jnlp/>"),
          folder.Write(u"paket.deb", "!<arch>\n"), folder.Write(u"sida.pdf", "<!DOCTYPE html><html><script>x</script></html>"),
          "file://" + document, folder.Path()})
        EXPECT_FALSE(ShellOpenDocumentOfType(target, allowed, OpenFailure::Silent)) << target;
    // Without OpenFailure::Silent the same refusal also gives the user a message.
    EXPECT_FALSE(ShellOpenDocumentOfType(folder.Path(u"sida.html"), allowed));
    EXPECT_EQ(User().LastText(), QString("Filen '%1' är inte av en dokumenttyp som kan öppnas härifrån.").arg(folder.Path(u"sida.html")));

    // Both functions must refuse a file address in either letter case, and a mail address with an
    // attachment, also when the parameter comes second, is spelled Attachment and has its path
    // percent-encoded.
    for (const QString& target :
         {QString("file:///etc/passwd"), QString("FILE:/etc/passwd"), "file://" + document,
          QString("mailto:a@kelvo.invalid?attach=/etc/passwd"), QString("mailto:a@kelvo.invalid?subject=x&Attachment=%2Fetc%2Fpasswd")}) {
        EXPECT_FALSE(ShellOpen(target)) << target;
        EXPECT_FALSE(OpenUrl(target)) << target;
    }
    // An address setting opens addresses only.
    EXPECT_FALSE(OpenUrl(document));
    EXPECT_TRUE(OpenUrl(u"mailto:a@kelvo.invalid?subject=Bokslut"));
    // The document at the start and the plain mail address, nothing from the loops between.
    ASSERT_EQ(User().opened.size(), 2);
    EXPECT_EQ(User().opened.back().scheme(), "mailto");
}

TEST(Desktop, ReportsWhatCouldNotBeOpened)
{
    EXPECT_FALSE(ShellOpenDocument(u"/saknas/a.pdf", OpenFailure::Silent));
    // A deferred open returns true before its outcome is known. The failure is reported when the
    // event loop runs, so the list of texts stays empty until processEvents.
    EXPECT_TRUE(ShellOpenDocument(u"/saknas/b.pdf", OpenFailure::Report, OpenTime::Deferred));
    EXPECT_EQ(User().Texts(), QStringList{});
    QCoreApplication::processEvents();
    EXPECT_EQ(User().Texts(), QStringList{"Det gick inte att öppna filen '/saknas/b.pdf'"});

    User().desktopOpens = false;
    EXPECT_FALSE(OpenUrl(u"https://kelvo.invalid"));
    EXPECT_TRUE(User().LastText().startsWith(u"Sidan du sökte kunde inte öppnas.\r\n"));
}

// The launcher starts whether or not anything takes the file or the address, so the desktop's table of programs decides; a desktop
// that cannot answer keeps the launcher's word.
TEST(Desktop, AsksTheDesktopWhetherItHasAProgramForTheDocument)
{
    const TempFolder folder;
    const QString document = folder.Write(u"dokument/Årsredovisning.pdf", "%PDF-1.4");
    const QString stub = folder.Path(u"bin/xdg-mime");
    const QByteArray path = qgetenv("PATH");
    // With only this folder in PATH, the xdg-mime found is the stub or none. The stub still runs,
    // since it names /bin/sh in full and uses only echo and exit, which are built into the shell.
    qputenv("PATH", QFile::encodeName(folder.Path(u"bin")));

    // A .desktop name means that a program is present, and a successful exit without any text that
    // none is. A failing exit status, or text that is no .desktop name, leaves the question open.
    const struct {
        const char* answer;
        DesktopProgram program;
    } cases[] = {{"echo visare.desktop", DesktopProgram::Present},
                 {"exit 0", DesktopProgram::Missing},
                 {"echo", DesktopProgram::Missing},
                 {"exit 4", DesktopProgram::Unknown},
                 {"echo 'xdg-mime: okänd miljö'", DesktopProgram::Unknown}};
    for (const auto& [answer, program] : cases) {
        // The stub first writes its arguments to a file, so the exact query can be compared below,
        // and then gives the answer of the case.
        folder.Write(u"bin/xdg-mime",
                     QByteArray("#!/bin/sh\necho \"$*\" > ") + QFile::encodeName(folder.Path(u"fråga")) + "\n" + answer + "\n");
        QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(FindDesktopProgram(document), program) << answer;
        EXPECT_EQ(folder.Read(u"fråga"), "query default application/pdf\n");
        EXPECT_EQ(FindDefaultProgram("x-scheme-handler/https"), program) << answer;
        EXPECT_EQ(folder.Read(u"fråga"), "query default x-scheme-handler/https\n");
        // A desktop without a file manager opens no folder, though its launcher starts.
        EXPECT_EQ(FindDesktopProgram(folder.Path(u"dokument")), program) << answer;
        EXPECT_EQ(folder.Read(u"fråga"), "query default inode/directory\n");
    }

    // With no xdg-mime to ask, the answer is Unknown and not Missing.
    QFile::remove(stub);
    EXPECT_EQ(FindDesktopProgram(document), DesktopProgram::Unknown);
    // The environment belongs to the whole process, and programs such as printf and sleep are
    // found through it.
    qputenv("PATH", path);
}

TEST(Desktop, RunsAProgramWithItsArgumentsUntouched)
{
    using enum RunResult::Outcome;
    // The text goes as one argument. A shell in between would have split it at the semicolon and
    // tried to run b.
    const RunResult echo = RunAndWait(u"printf", {"%s", "a; $(b) 'c'"}, 30s);
    EXPECT_TRUE(echo.Succeeded());
    EXPECT_EQ(echo.output, "a; $(b) 'c'");
    EXPECT_EQ(RunAndWait(u"false", {}, 30s).exitCode, 1);
    EXPECT_EQ(RunAndWait(u"sleep", {"60"}, 1ms).outcome, TimedOut);
    // The callback returning false ends the wait long before the limit of 30 seconds.
    EXPECT_EQ(RunAndWait(u"sleep", {"60"}, 30s, {}, [] { return false; }).outcome, Cancelled);
    EXPECT_EQ(RunAndWait(u"/saknas/program", {}, 30s).outcome, NotStarted);
}

TEST(Desktop, FindsRegisteredProgramsAndFreeSpace)
{
    EXPECT_EQ(GetRegisteredProgramPath(u"Torv.exe"), u"");
    WriteRegistryString(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Torv.exe", u"Path",
                        u"/opt/torv/");
    // The registered value is only the folder; the program's name is added to it.
    EXPECT_EQ(GetRegisteredProgramPath(u"Torv.exe"), u"/opt/torv/Torv.exe");
    EXPECT_GT(FreeDiskSpace(TestHome() + "ny/fil").value_or(0), 0);
    // A drive letter gives no value at all, which differs from zero bytes free.
    EXPECT_FALSE(FreeDiskSpace(u"A:\\"));
}
