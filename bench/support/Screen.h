#pragma once

#include "Ratio.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <iostream>
#include <utility>

// The screen of the processes that a benchmark starts, 1600 x 1000 at the usual resolution. Where this machine can start an X server of
// its own (Xvfb, with openbox to maximise windows as a user's window manager does), that is the screen, as the user starts the program
// on one; else, or with VALLKOR_BENCH_SCREEN=offscreen, Qt's offscreen screen of the same size, which spares the program the work of
// talking to a server and so times less than the user waits. Started at the first use, ended with the benchmark's process. The
// server and the manager run on all the processors that the benchmark was started with, beside the program as on a user's machine,
// not on the one processor that the benchmark and its children keep to, where the program would wait for their work too.
class Screen {
public:
    Screen()
    {
        const QString server = QStandardPaths::findExecutable("Xvfb");
        const QString manager = QStandardPaths::findExecutable("openbox");
        if (qgetenv("VALLKOR_BENCH_SCREEN") == "offscreen" || server.isEmpty() || manager.isEmpty() || !StartX(server, manager)) {
            Stop();
            offscreen = OffscreenSetting();
        }
        std::cerr << "screen: " << (offscreen.isEmpty() ? "an X screen of its own (Xvfb, openbox)" : "the offscreen screen") << '\n';
    }
    ~Screen() { Stop(); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // For the children that this process starts with its own environment (RunChildProcess).
    void Apply() const
    {
        QProcessEnvironment environment;
        Apply(environment);
        for (const QString& name : environment.keys())
            qputenv(name.toLocal8Bit().constData(), environment.value(name).toLocal8Bit());
    }

    void Apply(QProcessEnvironment& environment) const
    {
        if (offscreen.isEmpty()) {
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.insert("DISPLAY", display);
        } else {
            environment.insert("QT_QPA_PLATFORM", offscreen);
        }
    }

private:
    bool StartX(const QString& server, const QString& manager)
    {
        int number = 90;
        while (number < 200 &&
               (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number)) || QFile::exists(QString("/tmp/.X%1-lock").arg(number))))
            ++number;
        display = QString(":%1").arg(number);
        if (!StartDetached(server, {display, "-screen", "0", "1600x1000x24", "-dpi", "96", "-nolisten", "tcp"}, serverId))
            return Failed("Xvfb did not start");
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        if (!WaitFor([&socket] { return QFile::exists(socket); }))
            return Failed("the X server made no socket");
        const QString property = QStandardPaths::findExecutable("xprop");
        if (property.isEmpty()) {
            QThread::msleep(1000);
            return StartDetached(manager, {}, managerId) || Failed("openbox did not start");
        }
        // The manager starts once the server answers: started as soon as the socket was there, it was gone within a second in
        // some runs, without a word, and the benchmark fell back to the offscreen screen.
        if (!WaitFor([&] { return !RootProperty(property, "_NET_SUPPORTING_WM_CHECK").isNull(); }))
            return Failed("the X server did not answer");
        // The manager is ready once it names itself on the root window; one that has not within some seconds is started again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!StartDetached(manager, {}, managerId))
                return Failed("openbox did not start");
            if (WaitFor([&] { return RootProperty(property, "_NET_SUPPORTING_WM_CHECK").contains("window id"); }, 60))
                return true;
            ::kill(static_cast<pid_t>(std::exchange(managerId, 0)), SIGTERM);
        }
        return Failed("openbox did not take the screen");
    }

    // The root window's property as xprop prints it, or a null array where the server did not answer.
    QByteArray RootProperty(const QString& program, const char* name) const
    {
        QProcess query;
        query.setProcessEnvironment(Environment());
        query.start(program, {"-root", name});
        if (!query.waitForFinished(2000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
            return {};
        const QByteArray output = query.readAllStandardOutput();
        return output.isNull() ? QByteArray("") : output;
    }

    static bool Failed(const char* why)
    {
        std::cerr << "screen: " << why << '\n';
        return false;
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        return environment;
    }

    bool StartDetached(const QString& program, const QStringList& arguments, qint64& id) const
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setProcessEnvironment(Environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        bool started = false;
        WithStartingProcessors([&] { started = process.startDetached(&id); });
        return started;
    }

    static bool WaitFor(const std::function<bool()>& ready, int tries = 100)
    {
        for (int tried = 0; tried < tries; ++tried) {
            if (ready())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    void Stop()
    {
        for (qint64* id : {&managerId, &serverId})
            if (*id > 0) {
                ::kill(static_cast<pid_t>(*id), SIGTERM);
                *id = 0;
            }
    }

    static QString OffscreenSetting()
    {
        static const QTemporaryDir folder;
        const QString path = folder.filePath("screen.json");
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96}]})");
        return "offscreen:configfile=" + path;
    }

    QString display;
    QString offscreen;
    qint64 serverId = 0;
    qint64 managerId = 0;
};

inline const Screen& TheScreen()
{
    static const Screen screen;
    return screen;
}
