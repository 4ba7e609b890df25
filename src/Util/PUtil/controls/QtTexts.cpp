/*
 * Installs two translators on the application: Qt's own Swedish catalogue, if it loads, and a
 * built-in table of texts. Qt asks the translator installed last first, so the table wins over the
 * catalogue, and a text that it lacks is looked up in the catalogue next. The application object
 * must exist before the call, since it owns both translators.
 */
#include "Util/PUtil/controls/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <map>
#include <string_view>

namespace {

// Qt's Swedish catalogue is older than many of its texts.
class MissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // The base class counts as empty when no catalogue file is loaded into it, and Qt does not
    // announce a language change for an empty translator.
    bool isEmpty() const override { return false; }

    // The context is ignored, so an entry applies wherever its source text is used. The match is
    // exact, ampersand included, which is why "Open" and "&Open" both have entries. The count is
    // ignored too: Qt itself puts the number in for %n afterwards.
    QString translate(const char* /*context*/, const char* source, const char* /*disambiguation*/, int /*count*/) const override
    {
        // Built at the first call and then reused. The keys are views of string literals, which
        // last as long as the program.
        static const std::map<std::string_view, const char*> texts = {
            {"OK", "OK"},
            {"Cancel", "Avbryt"},
            {"Close", "Stäng"},
            {"Open", "Öppna"},
            {"Save", "Spara"},
            {"Help", "Hjälp"},
            {"&Yes", "&Ja"},
            {"&No", "&Nej"},
            {"&Open", "&Öppna"},
            {"&Save", "&Spara"},
            {"&Choose", "&Välj"},
            {"Save As", "Spara som"},
            {"Look in:", "Leta i:"},
            {"File &name:", "Fil&namn:"},
            {"Files of type:", "Filtyp:"},
            {"Directory:", "Mapp:"},
            {"Directories", "Mappar"},
            {"All Files (*)", "Alla filer (*)"},
            {"All files (*)", "Alla filer (*)"},
            {"Computer", "Den här datorn"},
            {"My Computer", "Den här datorn"},
            {"Name", "Namn"},
            {"Size", "Storlek"},
            {"Type", "Typ"},
            {"Date Modified", "Ändrad"},
            {"Folder", "Mapp"},
            {"File", "Fil"},
            {"%1 File", "%1-fil"},
            {"Drive", "Enhet"},
            {"%n byte(s)", "%n byte"},
            {"Back", "Bakåt"},
            {"Forward", "Framåt"},
            {"Parent Directory", "Upp en nivå"},
            {"Create New Folder", "Skapa ny mapp"},
            {"New Folder", "Ny mapp"},
            {"&New Folder", "&Ny mapp"},
            {"List View", "Lista"},
            {"Detail View", "Detaljerad lista"},
            {"Recent Places", "Senaste platser"},
            {"Remove", "Ta bort"},
            // The caption of the file dialog's question before it deletes a file or a folder.
            {"Delete", "Ta bort"},
            {"Show ", "Visa "},
            {"Show &hidden files", "Visa &dolda filer"},
            {"Are you sure you want to delete '%1'?", "Vill du ta bort '%1'?"},
            {"Select All", "Markera allt"},
            // The menu of a text field that Qt draws itself, such as the help's.
            {"&Undo", "&Ångra"},
            {"&Redo", "&Gör om"},
            {"Cu&t", "Klipp &ut"},
            {"&Copy", "&Kopiera"},
            {"&Paste", "Klistra &in"},
            {"Copy &Link Location", "Kopiera &länkens adress"},
            {"Print", "Skriv ut"},
            {"&Print", "&Skriv ut"},
            {"Printer", "Skrivare"},
            {"&Name:", "&Namn:"},
            {"P&roperties", "&Egenskaper"},
            {"Location:", "Plats:"},
            {"Type:", "Typ:"},
            {"Output &file:", "&Fil:"},
            {"Print to File (PDF)", "Skriv ut till fil (PDF)"},
            {"Write PDF file", "Skriv en PDF-fil"},
            {"&Options >>", "&Alternativ >>"},
            {"&Options <<", "&Alternativ <<"},
            // The modifier in the shortcut texts of menus and tooltips.
            {"Shift", "Skift"},
        };
        // A string_view must not be made from a null pointer, so a null source is looked up as an
        // empty text.
        const auto found = texts.find(source ? source : "");
        // The null string tells Qt that there is no translation here and makes it ask the next
        // translator.
        return found == texts.end() ? QString() : QString::fromUtf8(found->second);
    }
};

} // namespace

void InstallSwedishQtTexts()
{
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (catalogue->load("qt_sv", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);
    // Must come after the catalogue to be asked before it. It is installed even when the catalogue
    // did not load, so these texts are Swedish either way.
    QCoreApplication::installTranslator(new MissingTexts(QCoreApplication::instance()));
}
