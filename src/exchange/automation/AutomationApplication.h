#pragma once

// The program as another program's automation server: started with "-Automation" (or "-Embedding"), it shows no window and serves
// requests on its standard input, one line each, with one reply line each on its standard output (see docs/automation.md). It lists
// the companies and closings of a data folder and exports from one closing; it changes nothing in them.
//
// One process is one automation object. The first call takes the caller lock, a file in a folder private to the user, and holds it
// until the caller ends the input, so that one program at a time is served.

#include "Util/Platform/FileLock.h"

#include <QString>

#include <iosfwd>

class CBokfData;
class CPXMLWriter;

class CAutomationApplication {
public:
    explicit CAutomationApplication(CBokfData& data);
    // Releases the lock, and saves a closing that an export left open.
    ~CAutomationApplication();
    Q_DISABLE_COPY_MOVE(CAutomationApplication)

    // Empty once the lock is held; else why not: another object holds it, or its folder cannot be had.
    QString AcquireCallerLock();

    // Each answers its reply, one line of XML.
    QString GetVallkorVersion();
    QString GetVallkorInfo(const QString& request);
    QString DoVallkorExport(const QString& request);

    // One request line: the method's name, then a TAB and the request, which GetVallkorVersion does without. An unknown method gets
    // the reply to a bad request.
    QString Call(const QString& line);

private:
    bool Open(const QString& closingFolder, bool bureau, QString& error);
    void ListClosings(CPXMLWriter& reply, const QString& companyPath, const QString& directory, const QString* name, bool wantDates,
                      int& failures);

    CBokfData& data;
    FileLock lock;
    const bool wasAutomated;
};

// The folder of the lock and of the export folders: private to the user, in the system's temporary folder. Ends with a separator.
QString GetAutomationFolder();
// "QELTVallkorComTemp<n>" with the first free n from 0, made anew; empty when it cannot be made. The caller owns it.
QString CreateAutomationTempFolder();

// Serves the lines of `input` until it ends. Answers the exit code.
int ServeAutomation(CBokfData& data, std::istream& input, std::ostream& output);
