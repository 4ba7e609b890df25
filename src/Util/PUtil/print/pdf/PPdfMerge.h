#pragma once

// Joins PDF files into one with a tree of bookmarks. It shows nothing: a failure is a line in the diagnostic log and the answer false.
// The joining itself is done by a module that is loaded at the first join (PdfJoin.h).
// The first entry has level 0, and no entry lies more than one level below the one before it.

#include <QString>

#include <functional>
#include <vector>

class CPPdfMerge {
public:
    struct CPfdFilePart {
        QString file; // empty for a bookmark without pages of its own
        QString bookmark;
        int level = 0;
    };

    // The folder of the temporary parts, which are deleted now and with the object.
    explicit CPPdfMerge(QString tempFolder);
    ~CPPdfMerge();
    Q_DISABLE_COPY_MOVE(CPPdfMerge)

    void Reset();
    QString NextTempFileName();

    bool AddBookmark(const QString& title);
    // A level of 0 or less is the current level.
    bool AddFile(const QString& path, const QString& title, int level = 0);
    bool IncLevel();
    bool DecLevel();
    // The deepest level that the next entry may take: one below the last, 0 for the first.
    int NextLevelLimit() const { return parts.empty() ? 0 : parts.back().level + 1; }

    // Whether the file can be joined to others: a PDF file that can be read to its end. A file from outside the program (a document that
    // the user linked) is asked about before it is added, so that one damaged file leaves out that file alone, not the whole join.
    // True when the module that joins is missing, since then nothing can be joined and DoMerge says why.
    static bool CanJoin(const QString& path);
    // True only when the file was written; an older one is otherwise untouched. `working` is called at each page that the join reads
    // or writes.
    [[nodiscard]] bool DoMerge(const QString& target, const std::function<void()>& working = {}) const;
    // Why no file can be joined, in Swedish for the user, once DoMerge has failed because the module that joins is missing; empty
    // otherwise.
    static QString UnavailableText();

private:
    bool CheckLevel(const QString& operation, int level) const;

    QString tempFolder;
    std::vector<CPfdFilePart> parts;
    int currentLevel = 0, tempFileCounter = 1;
};
