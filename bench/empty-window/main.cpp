// A program that shows an empty Qt window, maximised as the program's main window is, and ends at its first paint: the floor of
// starting the program. It is a program of its own, so that it loads no more than Qt does.

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <cstdlib>
#include <iostream>

namespace {

class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            std::cout << "painted " << static_cast<QWidget*>(watched)->width() << 'x' << static_cast<QWidget*>(watched)->height()
                      << std::endl;
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    PaintWatch watch;
    window.installEventFilter(&watch);
    window.showMaximized();
    return QApplication::exec();
}
