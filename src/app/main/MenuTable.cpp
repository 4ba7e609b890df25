/*
 * Keeps the main window's menus, tool bar and extra keys as constant tables, and hands them out as
 * read-only spans. The menu table is a flat list in which a submenu row opens a level and an end
 * row closes it, so the order of the rows is the nesting and a reader has to walk them from the
 * front. Rows tie a text or a picture to a command id only; what a command does is decided
 * elsewhere. The text of a menu row packs caption, key and picture into one literal, which
 * ParseMenuText takes apart again. Nothing here changes at run time, so the functions share no
 * mutable state and can be called in any order.
 */
#include "app/main/MenuTable.h"

#include "app/base/CommandIds.h"
#include "app/base/FrameHooks.h"
#include "app/main/FrameCommandIds.h"

namespace {

using Kind = MenuEntry::Kind;

// Opens a menu level. Each call needs its own `end` row further down: inside "&Arkiv" the first
// `end` closes "&Importera", not "&Arkiv", so a missing or extra one moves all the rows after it
// to another level. FillMenu is given the rows that begin inside a menu and relies on the same
// pairing to know where that menu stops.
constexpr MenuEntry Menu(const char16_t* text)
{
    // Id 0 because a submenu row runs no command. Only the pointer is stored, so the text must
    // live as long as the table, as a string literal does.
    return {Kind::Submenu, 0, text};
}
// Closes the innermost menu still open. One constant serves every level, as the row carries
// neither an id nor a text to tell which menu it ends.
constexpr MenuEntry end{Kind::End};
// A dividing line within the current level; it does not affect the nesting, and its id stays 0.
constexpr MenuEntry separator{Kind::Separator};

// The positions of the top-level menus are fixed: the file menu first, the window menu fourth and the help menu fifth.
constexpr MenuEntry mainMenu[] = {
    Menu(u"&Arkiv"),
    {Kind::Item, Cmd::NewClosing, u"&Nytt vallkor...|BTNNEW"},
    {Kind::Item, Cmd::OpenClosing, u"&Öppna vallkor...|BTNOPEN"},
    {Kind::Item, Cmd::CloseWindow, u"S&täng\tCtrl+F4"},
    separator,
    {Kind::Item, Cmd::Backup, u"&Säkerhetskopiera..."},
    {Kind::Item, Cmd::RestoreBackup, u"&Återställ säkerhetskopia..."},
    {Kind::Item, Cmd::SendClosing, u"S&kicka vallkor..."},
    {Kind::Item, Cmd::ReceiveClosing, u"Ta e&mot vallkor..."},
    separator,
    Menu(u"&Importera"),
    {Kind::Item, Cmd::UpdateFromSie, u"&Uppdatera saldo från SIE-fil..."},
    {Kind::Item, Cmd::UpdateFromAccountingProgram, u"Uppdatera saldo från Kelvo &Torvik/Pallas..."},
    {Kind::Item, Cmd::UpdateFromBureau, u"Uppdatera från Kelvo Kontorsnav"},
    {Kind::Item, Cmd::ImportLedgers, u"&Kund- && levreskontra från Kelvo Torvik/Pallas..."},
    {Kind::Item, Cmd::ImportFixedAssets, u"&Importera från Kelvo Vedivezodovadu..."},
    separator,
    {Kind::Item, Cmd::ImportReportTemplate, u"Årsredovisningsmall &från fil..."},
    {Kind::Item, Cmd::ImportStatementTemplate, u"&Balans-/Resultaträkningsmall från fil..."},
    {Kind::Item, Cmd::ImportActions, u"&Åtgärder från fil..."},
    end,
    Menu(u"&Exportera"),
    {Kind::Item, Cmd::ExportBalancesToSie, u"&Saldon till SIE 1..."},
    {Kind::Item, Cmd::ExportVouchersToSie, u"Saldon och verifikationer till SIE &4"},
    {Kind::Item, Cmd::ExportOrderToSie, u"Bokförings&order till SIE-fil..."},
    {Kind::Item, Cmd::ExportOrderToAccountingProgram, u"Bokföringsorder till Kelvo &Torvik/Pallas..."},
    separator,
    {Kind::Item, Cmd::ExportReportText, u"&Årsredovisning till textfil..."},
    {Kind::Item, Cmd::ExportEnglishReportText, u"E&ngelsk årsredovisning till textfil..."},
    {Kind::Item, Cmd::ExportReportTemplate, u"Årsredovisningsmall till &fil..."},
    {Kind::Item, Cmd::ExportStatementTemplate, u"&Balans-/Resultaträkningsmall till fil..."},
    {Kind::Item, Cmd::ExportActions, u"Åt&gärder till fil..."},
    {Kind::Item, Cmd::ExportControlBalanceText, u"&Kontrollbalansräkning till textfil..."},
    separator,
    {Kind::Item, Cmd::ExportAuditBasis, u"Revisionsunderlag till Kelvo &Dudera..."},
    {Kind::Item, Cmd::ExportToTaxPrograms, u"&Export till Kelvo Darove/Rorezu/Didiro..."},
    {Kind::Item, Cmd::ExportToTaxProgramsBureau, u"Export till Kelvo Darove/&Rorezu/Didiro..."},
    end,
    Menu(u"&Hämta via internet"),
    {Kind::Item, Cmd::DownloadRates, u"&Procentsatser via internet"},
    {Kind::Item, Cmd::DownloadTemplates, u"&Mallar (ÅR, BR och RR) via internet"},
    end,
    separator,
    {Kind::Item, Cmd::LockClosing, u"Lås aktuellt vallkor"},
    {Kind::Item, Cmd::SubmissionLabel, u"Lämna in årsredovisningen till Bolagsverket"},
    {Kind::Item, Cmd::ShowMonitoringActivity, u"Visa &bevakningsaktivitet i Kelvo Kontorsnav"},
    {Kind::Item, Cmd::BureauProduct, u"Kelvo Kontorsnav"},
    separator,
    {Kind::Item, Cmd::DeleteClosing, u"Ta bort va&llkor..."},
    {Kind::Item, Cmd::DeleteCompany, u"Ta bort &företag..."},
    {Kind::Item, Cmd::DeleteReport, u"Ta bort årsre&dovisning"},
    separator,
    {Kind::Item, Cmd::PrintCentre, u"&Utskriftscentral...\tCtrl+Skift+P|PRINTCENTRALBTN"},
    {Kind::Item, Cmd::PrinterSetup, u"Sk&rivarinställningar..."},
    {Kind::Item, Cmd::ProgramSettings, u"&Programinställningar..."},
    separator,
    {Kind::Item, Cmd::Exit, u"A&vsluta"},
    end,

    Menu(u"Ar&beta med"),
    {Kind::Item, Cmd::HomePage, u"&Startsida\tF2|STARTSIDA"},
    {Kind::Item, Cmd::MyPageCommand, u"&Min sida|MINSIDA"},
    {Kind::Item, Cmd::Back, u"Till&baka\tAlt+Left|TILLBAKA"},
    separator,
    Menu(u"S&tart"),
    {Kind::Item, Cmd::StartFrontPage, u"&Förstasida"},
    {Kind::Item, Cmd::BasicDataPage, u"&Grunduppgifter"},
    {Kind::Item, Cmd::ReportBasicDataPage, u"Grunduppgifter &årsredovisning"},
    {Kind::Item, Cmd::AccountsPage, u"&Kontoplan och saldon\tCtrl+A"},
    {Kind::Item, Cmd::BalanceTemplatePage, u"&Balansräkningsmall\tCtrl+I"},
    {Kind::Item, Cmd::IncomeTemplatePage, u"&Resultaträkningsmall\tCtrl+J"},
    end,
    Menu(u"&Vallkor"),
    {Kind::Item, Cmd::ClosingFrontPage, u"&Förstasida"},
    {Kind::Item, Cmd::AppendicesPage, u"&Bilagor"},
    {Kind::Item, Cmd::GeneralActionsPage, u"&Generella åtgärder, Reko/Rex\tCtrl+G"},
    {Kind::Item, Cmd::TransactionsPage, u"Vallkors&transaktioner\tCtrl+T"},
    {Kind::Item, Cmd::AccountSummaryPage, u"&Kontosammanställning\tCtrl+Alt+K"},
    end,
    Menu(u"&Årsredovisning"),
    {Kind::Item, Cmd::ReportFrontPage, u"&Förstasida"},
    {Kind::Item, Cmd::ReportPage, u"&Årsredovisning\tCtrl+Skift+Å"},
    {Kind::Item, Cmd::ReportActionsPage, u"Åt&gärder årsredovisning, Reko/Rex\tCtrl+Skift+G"},
    end,
    Menu(u"&Färdigställ och signering"),
    {Kind::Item, Cmd::FinishFrontPage, u"&Förstasida"},
    {Kind::Item, Cmd::ClosingCheckPage, u"&Vallkorskontroll\tF11|KONTROLL"},
    {Kind::Item, Cmd::SigningPage, u"&Signera årsredovisning digitalt"},
    {Kind::Item, Cmd::SubmissionPage, u"&Digital inlämning av årsredovisning"},
    {Kind::Item, Cmd::LockAndExportPage, u"&Lås && Exportera"},
    end,
    {Kind::Item, Cmd::ControlBalancePage, u"&Kontrollbalansräkning"},
    separator,
    {Kind::Item, Cmd::ToggleNavigateBar, u"Visa &navigeringsfönster|NAVIGERING"},
    {Kind::Item, Cmd::FocusNavigateBar, u"Navigeringsfönstret\tF4"},
    separator,
    {Kind::Item, Cmd::FarReport, u"Hämta vallkorsrapport från F&AR"},
    {Kind::Item, Cmd::SrfReport, u"Hämta vallkorsrapport från Srf k&onsulterna"},
    end,

    Menu(u"&Kommando"),
    {Kind::Item, Cmd::AppendixActions, u"&Åtgärder balans- och resultatkonton...\tCtrl+Å|ATGARDER"},
    {Kind::Item, Cmd::GeneralActions, u"Generella åtgärder, Reko/Rex"},
    {Kind::Item, Cmd::AccountActions, u"Åtgärder för &balans- eller resultatkonton"},
    // Goes to the page that is shown: an appendix, an account, a document of the annual report or a finding.
    {Kind::Item, Cmd::MarkReady, u"K&larmarkera\tCtrl+Skift+K|KLAR"},
    separator,
    {Kind::Item, Cmd::ChooseAccount, u"Välj &konto...\tCtrl+K"},
    {Kind::Item, Cmd::CreateAccount, u"Sk&apa konto...\tCtrl+Y"},
    {Kind::Item, Cmd::AccountAnalysis, u"Visa ko&ntoanalys\tCtrl+D|VISAKONTO"},
    {Kind::Item, Cmd::MappingTable, u"Kopplings&tabell\tCtrl+Q"},
    {Kind::Item, Cmd::RecentAppendix, u"Visa &senast använda bilaga|SENASTEBILAGAN"},
    separator,
    {Kind::Item, Cmd::ShowResult, u"V&isa resultat|MENU_RESULTAT"},
    {Kind::Item, Cmd::BalanceReport, u"Visa balansra&pport"},
    {Kind::Item, Cmd::IncomeReport, u"Visa res&ultatrapport"},
    separator,
    {Kind::Item, Cmd::ClosingCheck, u"&Vallkorskontroll...|KONTROLL"},
    {Kind::Item, Cmd::Calculator, u"&Räknare...\tF8|MENU_CALC"},
    end,

    Menu(u"&Fönster"),
    {Kind::Item, Cmd::CloseActiveWindow, u"S&täng fönster"},
    separator,
    {Kind::Item, Cmd::NextWindow, u"&Nästa fönster\tCtrl+F6"},
    {Kind::Item, Cmd::PreviousWindow, u"&Föregående fönster\tCtrl+Skift+F6"},
    separator,
    {Kind::Item, Cmd::CascadeWindows, u"&Överlappande"},
    {Kind::Item, Cmd::TileWindows, u"&Sida vid sida"},
    end,

    Menu(u"&Hjälp"),
    {Kind::Item, Cmd::HelpContents, u"&Hjälp\tF1|HJALP"},
    {Kind::Item, Cmd::WorkflowHelp, u"Arbetsgången i Kelvo &Vallkor"},
    {Kind::Item, Cmd::ChecklistHelp, u"&Checklista för vallkor"},
    {Kind::Item, Cmd::Handbook, u"Hand&bok"},
    separator,
    {Kind::Item, Cmd::VersionNews, u"Läs om årets &nyheter"},
    {Kind::Item, Cmd::Support, u"Kelvo Qelt &support"},
    {Kind::Item, Cmd::SupportProgram, u"Kelvo Qelt Supportmall"},
    {Kind::Item, Cmd::UpdateProgram, u"Uppdatera programversion..."},
    separator,
    {Kind::Item, Cmd::About, u"&Om Kelvo Vallkor..."},
    end,
};

// The title of the active page stands after the bureau product's button, and what follows it stands at the right edge.
constexpr ToolButton toolBar[] = {
    {Cmd::Back, u"TILLBAKA", u"Tillbaka till sidan före (Alt+Vänsterpil)"},
    {Cmd::HomePage, u"STARTSIDA", u"Startsida (F2)"},
    {},
    {Cmd::Delete, u"BTNDELETE", u"Radera (Ctrl+R)"},
    {},
    {Cmd::First, u"FORSTA", u"Första (Ctrl+Home)"},
    {Cmd::Previous, u"FOREGAENDE", u"Föregående (Ctrl+PgUp)"},
    {Cmd::Next, u"NASTA", u"Nästa (Ctrl+PgDn)"},
    {Cmd::Last, u"SISTA", u"Sista (Ctrl+End)"},
    {},
    {Cmd::PrintCentreButton, u"PRINTCENTRALBTN", u"Utskriftscentral (Ctrl+P)", u"Ctrl+P"},
    {},
    {Cmd::BureauProduct, u"KONTORSNAV", u"Kelvo Kontorsnav"},
    {Cmd::PageTitleField},
    {Cmd::QuickChoice, u"SNABBVAL", u"Visa en lista över snabbvalstangenter"},
    {Cmd::AccountAnalysis, u"VISAKONTO", u"Visa kontoanalys"},
    {Cmd::ClosingCheck, u"KONTROLL", u"Vallkorskontroll"},
    {},
    {Cmd::BalanceReport, u"BALANSRAPPORT", u"Visa balansrapport"},
    {Cmd::IncomeReport, u"RESULTATRAPPORT", u"Visa resultatrapport"},
    {Cmd::ShowResult, u"MENU_RESULTAT", u"Visa resultat"},
    {Cmd::SearchField},
    {},
    {Cmd::HelpContents, u"HJALP", u"Hjälp (F1)"},
    {},
    {Cmd::Calculator, u"MENU_CALC", u"Miniräknare (F8)"},
    {Cmd::MyPageCommand, u"MINSIDA", u"Min sida"},
};

// The command here stands in neither the menu table nor the tool bar table, so this row is what
// gives it a key. A key added here must not also stand in a menu text or in a tool button's key:
// Qt treats a short cut that two enabled actions share in one window as ambiguous and triggers
// neither.
constexpr KeyEntry keys[] = {
    {Cmd::AppendixValueHelp, u"Ctrl+Alt+I"},
};

} // namespace

// The span covers the whole table with all five top-level menus one after the other, so a caller
// finds the second menu only by passing the `end` that balances the first.
std::span<const MenuEntry> MainMenu()
{
    // The span takes its length from the array, so a new row needs no count to be updated. The
    // array has static storage, which keeps the span valid for the whole run.
    return mainMenu;
}

// The rows run from left to right as the buttons stand. A row with id 0 is a separator, and the
// rows for the page title and the search field have neither picture nor tip, so a caller must test
// the id before it makes a button. Printing shows why ids matter: the button has an id of its own
// with Ctrl+P, while the menu item's id has Ctrl+Shift+P.
std::span<const ToolButton> MainToolBar()
{
    return toolBar;
}

// Keys are handed out as plain text, not as parsed key sequences; the caller turns them into short
// cuts.
std::span<const KeyEntry> MainKeys()
{
    return keys;
}

// Works from the back of the text: the picture is cut off first, then the key, and what remains is
// the caption. "&Startsida\tF2|STARTSIDA" gives the picture "STARTSIDA", the key F2 and the
// caption "&Startsida". Either part may be missing and its field then stays empty; an empty text
// gives three empty fields. The order within the text is fixed: a tab after the bar would be taken
// as part of the picture's name.
MenuText ParseMenuText(QStringView text)
{
    // Owns its strings, so the result may outlive the text that was passed in.
    MenuText parsed;
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        parsed.picture = text.sliced(bar + 1).toString();
        // Shortens only the local view. Without this the key would be read as "F2|STARTSIDA".
        text = text.first(bar);
    }
    const qsizetype tab = text.indexOf(u'\t');
    if (tab >= 0) {
        // A copy, since the view cannot be edited and the key words are replaced below.
        QString key = text.sliced(tab + 1).toString();
        // The program's words for keys where the toolkit's differ: "Ctrl+PgDn" would give no key at all.
        key.replace(QStringLiteral("Skift"), QStringLiteral("Shift"));
        // Page up needs no such line, because Qt's portable name for it is also "PgUp". A text
        // that already says "PgDown" does not contain "PgDn" and passes unchanged.
        key.replace(QStringLiteral("PgDn"), QStringLiteral("PgDown"));
        // Portable text keeps the key names the same whatever language the toolkit is translated
        // to, so "Alt+Left" is understood on a Swedish system too. "Ctrl+Skift+F6" arrives here as
        // "Ctrl+Shift+F6".
        parsed.key = QKeySequence::fromString(key, QKeySequence::PortableText);
        text = text.first(tab);
    }
    // The ampersands stay in, as Qt reads them itself: "&Lås && Exportera" is shown as "Lås &
    // Exportera" with L as its access key. Code that shows the caption outside a menu or button
    // has to handle them.
    parsed.caption = text.toString();
    return parsed;
}
