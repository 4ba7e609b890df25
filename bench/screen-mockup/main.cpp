// A program of Qt alone that shows what the program shows at its start, and ends when its welcome dialog is first drawn: the main
// window maximised with its menu bar, tool bar, navigation bar, Min sida's page and status bar, and the welcome dialog over it, in
// the program's font, style and icon theme. It has none of the program's own work (settings, templates, commands, its own icon
// reader), and takes Qt's own way wherever the program has one of its own, so it tells how much of the start is Qt's for this
// screen. It links Qt alone, as the empty window does.

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdlib>
#include <iostream>

namespace {

class DialogPaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint runs to its end and the screen has taken it, as the program's start is timed.
        if (event->type() == QEvent::Paint && !drawing && watched->isWidgetType() &&
            qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window())) {
            drawing = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    QGuiApplication::sync();
                    std::cout << "painted" << std::endl;
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool drawing = false;
};

// The look that the program sets up before its first window: Fusion under a style of its own, Liberation Sans at 10 points, the
// breeze icons and Qt's Swedish texts.
void SetUpLook(QTranslator& texts)
{
    QApplication::setStyle(new QProxyStyle(QStyleFactory::create("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont("Liberation Sans", 10));
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
    if (texts.load("qt_sv", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&texts);
}

QLabel* BoldLabel(const QString& text, int pixels = 0)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    if (pixels > 0)
        font.setPixelSize(pixels);
    label->setFont(font);
    return label;
}

QLabel* Paragraph(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void AddToolBar(QMainWindow& window)
{
    QToolBar* bar = window.addToolBar("Verktygsfält");
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const char* name :
         {"go-home", "edit-delete", "go-first", "go-previous", "go-next", "go-last", "document-print", "go-parent-folder"})
        bar->addAction(QIcon::fromTheme(name), name);
    bar->addWidget(BoldLabel("Min sida"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    for (const char* name :
         {"view-list-text", "view-financial-account", "checkmark", "view-financial-list", "office-chart-bar", "office-chart-line"})
        bar->addAction(QIcon::fromTheme(name), name);
    auto* search = new QLineEdit;
    search->setPlaceholderText("Sök i hjälpen");
    search->setMaximumWidth(180);
    bar->addWidget(search);
    for (const char* name : {"help-contents", "view-task", "user-identity"})
        bar->addAction(QIcon::fromTheme(name), name);
}

void AddNavigation(QMainWindow& window)
{
    auto* dock = new QDockWidget("Navigering");
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    for (const auto& [text, icon] : {std::pair{"Min sida", "user-identity"}, std::pair{"Startsida", "go-home"}}) {
        auto* item = new QToolButton;
        item->setText(text);
        item->setIcon(QIcon::fromTheme(icon));
        item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        item->setAutoRaise(true);
        QFont font = item->font();
        font.setPixelSize(16);
        font.setBold(true);
        item->setFont(font);
        layout->addWidget(item);
    }
    layout->addStretch();
    dock->setWidget(list);
    dock->setMinimumWidth(300);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void AddPage(QMdiArea& area)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* header = new QLabel("Min sida");
    header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setAutoFillBackground(true);
    QFont headerFont = header->font();
    headerFont.setPixelSize(18);
    header->setFont(headerFont);
    layout->addWidget(header);
    layout->addWidget(BoldLabel("Min sida", 26));
    layout->addWidget(Paragraph("På Min sida samlar Kelvo Qelt nyheter, driftinformation och hjälp om dina program och tjänster, och "
                                "där lämnar du in ärenden."));
    layout->addWidget(Paragraph("Min sida kunde inte hämtas. Nyheter och driftinformation visas här när det går att nå tjänsten. "
                                "Ditt arbete med vallkor och årsredovisningar påverkas inte."));
    layout->addWidget(Paragraph("<b>Ingen tjänst är inställd.</b>"));
    layout->addWidget(Paragraph("Adressen till tjänsten anges under Programinställningar."));
    layout->addStretch();
    area.addSubWindow(page)->showMaximized();
}

void ShowWelcome(QWidget& owner)
{
    QDialog dialog(&owner);
    dialog.setWindowTitle("Välkommen");
    auto* layout = new QGridLayout(&dialog);
    int row = 0;
    layout->addWidget(new QLabel("Kelvo Vallkor 2026.1  2026-01-15"), row++, 0, 1, 2);
    layout->addWidget(new QLabel("Bokslut och årsredovisning för aktiebolag, föreningar och enskilda firmor."), row++, 0, 1, 2);
    layout->addWidget(new QLabel("<span style='font-size:20pt; font-weight:bold'>Välkommen till Kelvo Vallkor!</span>"), row++, 0, 1, 2);
    layout->addWidget(new QLabel("<b>Vad vill du göra?</b>"), row++, 0, 1, 2);
    layout->addWidget(new QLabel("Inget senaste vallkor finns att öppna."), row++, 0, 1, 2);
    for (const auto& [button, text] :
         {std::pair{"&Ny ...", "Skapa ett nytt vallkor/företag"}, std::pair{"&Öppna ...", "Öppna ett vallkor du tidigare arbetat med"},
          std::pair{"&Återställ säkerhetskopia ...", "Läsa in en säkerhetskopia"},
          std::pair{"&Ta emot skickat vallkor ...", "Ta emot ett skickat vallkor"}}) {
        layout->addWidget(new QPushButton(button), row, 0);
        layout->addWidget(new QLabel(text), row++, 1);
    }
    auto* signature = new QLineEdit;
    auto* prompt = new QLabel("&Signatur:");
    prompt->setBuddy(signature);
    layout->addWidget(prompt, row, 0);
    layout->addWidget(signature, row++, 1);
    layout->addWidget(new QPushButton("H&jälp"), row, 0);
    layout->addWidget(new QPushButton("Avbryt"), row, 1, Qt::AlignRight);
    dialog.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    DialogPaintWatch watch;
    application.installEventFilter(&watch);
    QTranslator texts;
    SetUpLook(texts);

    QMainWindow window;
    window.setWindowTitle("Kelvo Vallkor");
    for (const char* title : {"&Arkiv", "Ar&beta med", "&Kommando", "&Fönster", "&Hjälp"})
        window.menuBar()->addMenu(title);
    AddToolBar(window);
    AddNavigation(window);
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    AddPage(*area);
    window.statusBar()->showMessage("Tryck på F1 för hjälp");
    window.statusBar()->addPermanentWidget(new QLabel("Version 2026.1"));
    window.showMaximized();

    QTimer::singleShot(0, &window, [&window] { ShowWelcome(window); });
    return QApplication::exec();
}
