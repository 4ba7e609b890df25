// vallkor_attack: see Attack.h and docs/attack.md.

#include "Attack.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Dispatches on the first positional argument and hands back the exit code of the run it starts.
// The branches also test the argument count, so a known command with too few or too many arguments
// falls through to the help text like an unknown one.
int main(int argc, char** argv)
{
    // The home folder is the attack's before anything reads it.
    if (argc > 2)
        PrepareAttackProcess(QString::fromLocal8Bit(argv[argc - 1]));
    const QCoreApplication application(argc, argv);
    // Each line as it comes, also into a file: a long run shows how far it is.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Angriper säkerhetskopiering, återställning, sparande och import."));
    parser.addPositionalArgument(QStringLiteral("kommando"), QStringLiteral("files, kills, archive eller op"));
    parser.addOption({QStringLiteral("count"), QStringLiteral("Antal filer eller avbrott."), QStringLiteral("antal"), QStringLiteral("0")});
    parser.addOption(
        {QStringLiteral("files"), QStringLiteral("Filer i vallkoret vid avbrotten."), QStringLiteral("antal"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Slumptalsfrö."), QStringLiteral("frö"), QStringLiteral("1")});
    parser.addHelpOption();
    // Ends the process itself on --help or an unknown option, so nothing below has to handle
    // either.
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    // Text that is no number becomes 0, and 0 or less means the command's own default: 5000 for
    // files, 200 for kills.
    const int count = parser.value(QStringLiteral("count")).toInt();
    const quint32 seed = parser.value(QStringLiteral("seed")).toUInt();
    if (arguments.size() == 2 && arguments[0] == u"files")
        return RunEdgeFiles(arguments[1], count > 0 ? count : 5000, seed);
    if (arguments.size() == 2 && arguments[0] == u"kills")
        return RunKills(arguments[1], count > 0 ? count : 200, seed, parser.value(QStringLiteral("files")).toInt(),
                        QCoreApplication::applicationFilePath());
    if (arguments.size() == 2 && arguments[0] == u"archive")
        return RunArchive(arguments[1]);
    // The fourth argument is optional: value(3) gives an empty string when it is left out, where
    // [3] would be out of range.
    if ((arguments.size() == 3 || arguments.size() == 4) && arguments[0] == u"op")
        return RunOperation(arguments[2], arguments[1], arguments.value(3));
    std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
    return 2;
}
