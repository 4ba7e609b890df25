#pragma once

// The ready mark of an appendix or a rubric of the annual report.

#include <QString>

class CStatus {
public:
    // The numbers are stored in files.
    enum Value : int { None = 0, Done = 1, Changed = 2 };

    virtual ~CStatus() = default;
    virtual void SetNone() { value = None; }
    virtual void SetDone() { value = Done; }
    virtual void SetChanged() { value = Changed; }
    void ToggleDone()
    {
        if (value == Done)
            SetNone();
        else if (value == None || value == Changed)
            SetDone();
    }

    Value GetValue() const { return value; }
    void SetValue(int stored) { value = Value(stored); }
    bool HasText() const { return value == Done || value == Changed; }
    QString GetText() const { return value == Done ? QStringLiteral("Klar") : value == Changed ? QStringLiteral("Ändrad") : QString(); }

private:
    Value value = None;
};
