// vallkor_xshot WINDOW FILE: a picture of an X window, or of the whole screen for the window 0, as the X server holds its pixels,
// in FILE (PNG or PPM by its suffix).
//
// xwd reads a window through the windows that stand over the same place as soon as the screen has windows of more than one
// colormap, as every Qt program's windows and the root window are: a dialog over the place of a window of the program's that another
// covers came out black, and the screen black where a window of the program's stood. This asks the server for the pixels straight.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: vallkor_xshot WINDOW FILE\n", stderr);
        return 2;
    }
    bool isNumber = false;
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&isNumber, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!isNumber || !screen) {
        std::fprintf(stderr, "vallkor_xshot: no window %s on this screen\n", argv[1]);
        return 1;
    }
    const QPixmap picture = screen->grabWindow(window);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "vallkor_xshot: no picture of the window %s in %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
