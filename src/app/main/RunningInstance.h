// Finds a running copy of the program for the same user, and lets that copy come to the front when a later start asks it to.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class LocalServer;

class CRunningInstance {
public:
    /// The name of the local socket; one per user and settings folder, so that a test's private home has its own.
    explicit CRunningInstance(QString name = DefaultName());
    ~CRunningInstance();
    Q_DISABLE_COPY_MOVE(CRunningInstance)

    static QString DefaultName();

    /// Whether another process listens, and so has its main window open.
    bool FindRunningMainFrame() const;
    /// Asks it to show its main window. False when none answers.
    bool ActivateRunningInstance() const;
    /// Begins to listen, unless another process does; each request then calls `activate`.
    bool Listen(std::function<void()> activate);

private:
    QString name;
    std::unique_ptr<LocalServer> server;
};
