#pragma once

// The bureau product's client manager, reached as an object created by name (AutomationObject.h): status marks of the client's
// closing, the start file, the monitoring activity and access to the client's accounting data. Every failure is told to the user and
// becomes an empty or "911" answer; none is raised to the caller.

#include "closing/model/ClosingKinds.h"

#include <QString>

class Books;

namespace clientmanager {
constexpr QStringView noAnswer = u"911";
constexpr QStringView defaultObject = u"QeltOstromhanterare.Application";
enum Request { ReadStatus = 1, AddStatusMarks = 2, ShowMonitoring = 3, WriteStartFile = 4, AccountingAccess = 5 };
} // namespace clientmanager

QString ClientManagerRequest(const Books& books, const QString& customerNumber, const QString& start, const QString& end,
                             const QString& signature, const QString& area, int request, int value);

// Bureau mode only: whether the client's accounting data may be used with the program. "2" passes only when the caller accepts it.
bool CheckBureauAccountingAccess(const Books& books, AccountingProgram program, bool acceptTwo);

// Bureau mode only: the closing's status as the client manager keeps it, its fields tab-separated; empty without an answer.
QString QueryClientClosingStatus(const Books& books);

// Command 33088; nothing in standalone mode.
void ShowBureauMonitoringActivity(const Books& books);
