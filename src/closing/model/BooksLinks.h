#pragma once

// What the books need from the layers above them. Each link may be absent, and the books then do without.

#include <QString>

#include <optional>

struct BaseChartAccount {
    int number = 0;
    QString name;
    int fieldCode1 = 0;
    int fieldCode2 = 0;
};

// The loaded chart of base accounts.
class IBaseChart {
public:
    virtual ~IBaseChart() = default;
    virtual std::optional<BaseChartAccount> FindBaseAccount(int number) const = 0;
};

// What the dialog for a new account starts with.
struct NewAccountPresets {
    QString number{};
    QString name{};
    int baseAccount = 0;
    QString fieldCode1{};
    QString fieldCode2{};
    bool offerApproveAll = false;
};

struct NewAccountAnswer {
    enum class Button { Ok, Cancel, ApproveAll };

    Button button = Button::Cancel;
    QString number{};
    QString name{};

    bool IsConfirmed() const { return button == Button::Ok; }
};

// The dialog that creates or changes an account. It stores what the user confirms.
class IAccountDialog {
public:
    virtual ~IAccountDialog() = default;
    virtual NewAccountAnswer Create(const NewAccountPresets& presets) = 0;
    // True when the user confirmed.
    virtual bool Change(int number) = 0;
};

// The annual report of the closing.
class IAnnualReport {
public:
    virtual ~IAnnualReport() = default;
    virtual bool HasDataDocument() const = 0;
    // Lets the user choose the kind of report; true when one is to be built from the template.
    virtual bool RunTypeDialog() = 0;
};

// Something that knows accounts or statement rows by the word that names them in a report condition.
class IConditionTerms {
public:
    virtual ~IConditionTerms() = default;
    virtual bool Knows(const QString& word) const = 0;
};
