#pragma once

// A closing data file of an older format, written field by field from the layout of the format's documentation: each field stands from
// the version that brought it, and the sections lie where that version kept them. The oldest generation's accounts go into a dBASE
// table beside it.

#include <QStringList>

struct OldAccount {
    int number;
    QString name;
    int baseAccount;
    QString balance; // "." as decimal point
    QString previousBalance;
};

// A block of one amount cell, as the stand-in form of the tests declares it.
struct OldBlock {
    int kind;
    int appendixNumber;
    QString appendixNumberText;
    int amountCell;
    QString amount;
};

// A row of the one statement tree of versions below 33 ("TrBmall.bin"): a heading carries its side code in `code`, an account row
// ("KONTO") the balance side that placed it.
struct OldTemplateRow {
    QString keyword;
    QString text;
    int level;
    QString code = {};
    int side = 0;
};

struct OldClosing {
    int version;
    int savedStandalone = 1;
    int closingKind = 1;
    QString customerNumber = QStringLiteral("K17");
    QString orgNumber = QStringLiteral("559999-0016");
    QString companyName = QStringLiteral("Björkängens Cykel AB");
    QString yearStart = QStringLiteral("2025-01-01");
    QString yearEnd = QStringLiteral("2025-12-31");
    QString previousStart = QStringLiteral("2024-01-01");
    QString previousEnd = QStringLiteral("2024-12-31");
    QString voucherSeries = QStringLiteral("A");
    QString unbookedSeries = QStringLiteral("BE");
    int framework = 2;
    int closingLocked = 0;
    int electronicK2Filing = 0;
    int roundingRow = 101;
    QString functionAmount = QStringLiteral("1234.50"); // of the second function row
    QString functionName = QStringLiteral("Nettoomsättning");
    QList<OldAccount> accounts;
    QList<OldBlock> blocks;
    QList<OldTemplateRow> combinedTemplate;

    QByteArray DataFile() const;
    // For versions below 75.
    QByteArray AccountTable() const;
    QByteArray CombinedTemplate() const;
    // The data file into "bin", and the account table where the version kept it, and the combined template when there is one.
    void WriteInto(const QString& closingFolder) const;
};
