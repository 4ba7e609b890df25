#pragma once

// The command table of vallkor_digital: each tool is one row, with its options and the function that runs it.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CBokfData;

// What one run has: the options, and the closing when the command needs one.
class DigitalRun {
public:
    explicit DigitalRun(const QCommandLineParser& options);
    ~DigitalRun();
    Q_DISABLE_COPY_MOVE(DigitalRun)

    // Takes the input folder, and opens the closing. False after a message.
    bool Prepare(bool needsClosing);

    const QCommandLineParser& options;
    QStringList Arguments() const { return options.positionalArguments(); }
    // Null unless the command needs a closing.
    CBokfData* closing() const { return data.get(); }

private:
    std::unique_ptr<CBokfData> data;
};

struct DigitalCommand {
    QStringView name;
    QStringView summary;
    bool needsClosing = false;
    QList<QCommandLineOption> options{};
    // The text to write; none when the tool could not run at all.
    std::function<std::optional<QString>(DigitalRun&)> run;
};

const QList<DigitalCommand>& DigitalCommands();
const DigitalCommand* FindDigitalCommand(QStringView name);
