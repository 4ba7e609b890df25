#pragma once

// What the books tell those who show or depend on them: appendices, the annual report, pages and the main frame.

#include <QList>
#include <QObject>

class BooksNotices : public QObject {
    Q_OBJECT

public:
    // Holds the change notices back while it lives, and then sends each once. For imports, loading and other bulk work; may be nested.
    class Batch {
    public:
        explicit Batch(BooksNotices& notices);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        BooksNotices& notices;
    };

    // How many changes of balances have been posted, also those that a batch still holds back. What was computed from the balances at
    // a lower count may be out of date.
    quint64 GetBalancesChangeCount() const { return balancesChanges; }

signals:
    // These accounts got another balance, name, base account or field code: whatever uses them is no longer ready.
    // BalancesChanged follows.
    void AccountsChanged(const QList<int>& numbers);
    // Any figure may have changed: show it anew.
    void BalancesChanged();
    // The closing was locked, unlocked or reset: menus and the status bar are out of date.
    void StateChanged();
    void LockPageRequested();

private:
    // Changes are announced through the account manager, which drops its cached sums first.
    friend class CKontoHanterare;
    void PostAccountChange(int number);
    void PostBalancesChange();
    void SendPending();

    int openBatches = 0;
    bool balancesPending = false;
    quint64 balancesChanges = 0;
    QList<int> pendingAccounts;
};
