#pragma once

// The closing's checklists. Each holds the closing's own actions (its posts) and the standard actions of its template.

#include "closing/model/AtgardPost.h"
#include "closing/model/DataHandler.h"

#include <memory>
#include <optional>
#include <ranges>
#include <vector>

class CBaseBokfData;

enum class ActionListKind {
    General,
    AnnualReport,
    FreeStanding, // built for a printout: it has no template and is never stored
    Appendix
};

// What all the lists can do.
class ActionList : public CDataHandler {
public:
    Q_DISABLE_COPY_MOVE(ActionList)

    ActionListKind GetKind() const { return kind; }

    // A pointer or reference to a post holds until the post is removed.
    auto Posts() const
    {
        return posts | std::views::transform([](const auto& post) -> CAtgardPost& { return *post; });
    }
    int GetCount() const override { return static_cast<int>(posts.size()); }
    CAtgardPost* GetPostAt(int position) const;
    // Appends a copy.
    CAtgardPost& AddPost(const CAtgardPost& post = {});
    void RemoveAllPosts() { posts.clear(); }
    // Without a code, in any appendix.
    bool HasPost(int number, std::optional<int> code = {}) const;
    int GetNextUserNumber() const;
    int GetNextSortOrder() const;
    // By sort order; the appendix list by number.
    void SortPosts();
    // The version is that of the file from which the closing was read; the texts of an old one are renewed.
    void StartNewYear(int formatVersion);

    // Adds the template's actions to the standard actions. Warns when it cannot be read.
    void ReadTemplate();
    int GetStandardCount() const { return static_cast<int>(standardActions.size()); }
    StandardAction* GetStandardPostAt(int position);
    QString GetStandardText(int number) const;
    void MarkChosenStandardPosts();
    void AddChosenStandardPosts();
    void RefreshStandardTexts();

    // Storage. Reading appends; it answers false, and changes nothing, when the section is cut or damaged.
    bool Write(CPCacheFile& file) const;
    bool Read(CPCacheFile& file);
    // For CAtgardPost::ConvertOldNumbering.
    int GetOldNumberingThreshold() const;
    // Replaces the posts by those of the table in an old closing's folder.
    void ImportLegacyTable(CBaseBokfData& closing);

protected:
    explicit ActionList(ActionListKind kind) : kind(kind) {}
    bool Remove(const CAtgardPost* post);

    std::vector<std::unique_ptr<CAtgardPost>> posts;
    std::vector<StandardAction> standardActions;

private:
    int HighestUserValue(CDInt CAtgardPost::*value) const;

    ActionListKind kind;
};

// The general actions, or those of the annual report.
class CStandardAtgardHanterare : public ActionList {
public:
    explicit CStandardAtgardHanterare(ActionListKind kind) : ActionList(kind) {}

    bool RemovePostAt(int position) { return Remove(GetPostAt(position)); }
};

// The actions of all main appendices. A code is an appendix number, and an index counts within that appendix.
class CBilageAtgardHanterare : public ActionList {
public:
    CBilageAtgardHanterare() : ActionList(ActionListKind::Appendix) {}

    int GetCountForCode(int code) const;
    CAtgardPost* GetPost(int code, int index) const;
    bool RemovePost(int code, int index) { return Remove(GetPost(code, index)); }
    void RemovePostsForCode(int code);
    bool HasPostsForCode(int code) const { return GetCountForCode(code) > 0; }
    // True for an appendix without actions too.
    bool AreAllDone(int code) const;
    void CopyPostsFrom(const CBilageAtgardHanterare& other);

    int GetStandardCountForCode(int code) const;
    StandardAction* GetStandardPost(int code, int index);
    // Gives the code to every standard action that concerns the account.
    void AssignCodeByAccount(int account, int code);
};
