#pragma once

// Where a web-service user's password is kept when the user asked for it to be kept. This machine's desktop offers no secret store to
// the program, so the password lives in memory until the program ends and is asked for again at the next run. It is never written to a
// file, shown or logged, and no key of the program's own protects it.

#include <QString>

namespace PasswordStore {

void Keep(const QString& user, const QString& password);
// Empty when none is kept.
QString Find(const QString& user);
void Forget(const QString& user);

} // namespace PasswordStore
