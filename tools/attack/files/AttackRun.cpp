#include "files/AttackRun.h"

#include <QTextStream>

#include <cstdlib>
#include <cstring>

int AttackThoroughness()
{
    const char* const mode = std::getenv("VALLKOR_ATTACK");
    return mode && std::strcmp(mode, "full") == 0 ? 1 : 0;
}

void AttackReport(const QString& line)
{
    QTextStream(stdout) << "[attack] " << line << Qt::endl;
}
