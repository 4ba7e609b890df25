#pragma once

// The settings at the head of the data file. One list, TransferFields, gives their order, their encoding and the format version that
// brought each; a stream writes or reads them as it goes.

#include <QString>

class CDInt;
class CDString;
class CPCacheFile;
class CPDate;
struct ClosingSettings;

class FieldStream {
public:
    // What only some older files hold among the fields.
    enum class OlderPart { Company, BoardContacts };

    explicit FieldStream(CPCacheFile& file) : file(file) {}
    virtual ~FieldStream() = default;

    // Whether the file holds what that version brought. A field that it lacks keeps its value.
    bool Since(int version) const;

    // Each takes any number of fields. The encoding follows from the type; a bool is true only when it is stored as 1.
    template <class... Fields>
    void operator()(Fields&... fields)
    {
        (Transfer(fields), ...);
    }
    // An integer that is stored as a bool is.
    void Flag(CDInt& value);
    // Written, and passed over when read.
    template <class Field>
    void Unread(Field copy)
    {
        Transfer(copy);
    }

    virtual void FunctionRows(ClosingSettings& closing) = 0;
    virtual void RecentAppendices(ClosingSettings& closing) = 0;
    virtual void At(OlderPart /*part*/) {}

protected:
    virtual void Transfer(int& value) = 0;
    virtual void Transfer(QString& text) = 0;
    virtual void Transfer(CPDate& date) = 0;

    CPCacheFile& file;

private:
    void Transfer(bool& flag);
    void Transfer(CDInt& value);
    void Transfer(CDString& text);
    template <class Enum>
        requires std::is_enum_v<Enum>
    void Transfer(Enum& choice)
    {
        int value = int(choice);
        Transfer(value);
        choice = Enum(value);
    }
};

class FieldWriter : public FieldStream {
public:
    using FieldStream::FieldStream;
    void FunctionRows(ClosingSettings& closing) override;
    void RecentAppendices(ClosingSettings& closing) override;

protected:
    void Transfer(int& value) override;
    void Transfer(QString& text) override;
    void Transfer(CPDate& date) override;
};

class FieldReader : public FieldStream {
public:
    using FieldStream::FieldStream;
    void FunctionRows(ClosingSettings& closing) override;
    void RecentAppendices(ClosingSettings& closing) override;

protected:
    void Transfer(int& value) override;
    void Transfer(QString& text) override;
    void Transfer(CPDate& date) override;
};

// A failure shows in the state of the file.
void TransferFields(FieldStream& fields, ClosingSettings& closing);
