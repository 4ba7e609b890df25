/*
 * Keeps passwords in one process-wide table, where each function takes the same lock around its
 * single access, so calls from several threads cannot disturb each other; keeping a password for a
 * known user replaces the old one.
 */
#include "exchange/web/PasswordStore.h"

#include <QHash>
#include <QMutex>

namespace {

struct Kept {
    QMutex lock;
    QHash<QString, QString> passwords; // by the user's address, as typed
};

Kept& Store()
{
    static Kept kept;
    return kept;
}

} // namespace

void PasswordStore::Keep(const QString& user, const QString& password)
{
    const QMutexLocker locked(&Store().lock);
    Store().passwords.insert(user, password);
}

QString PasswordStore::Find(const QString& user)
{
    const QMutexLocker locked(&Store().lock);
    return Store().passwords.value(user);
}

void PasswordStore::Forget(const QString& user)
{
    const QMutexLocker locked(&Store().lock);
    Store().passwords.remove(user);
}
