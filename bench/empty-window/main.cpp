// A program that shows an empty Qt window, maximised as the program's main window is, and ends once its first paint is drawn: the floor of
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
        // The paint runs to its end and the screen has taken it, as the program's start is timed.
        if (event->type() == QEvent::Paint && !drawing) {
            drawing = true;
            const QSize size = static_cast<QWidget*>(watched)->size();
            QMetaObject::invokeMethod(
                this,
                [size] {
                    QGuiApplication::sync();
                    std::cout << "painted " << size.width() << 'x' << size.height() << std::endl;
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool drawing = false;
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
