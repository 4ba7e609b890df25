/*
 * Keeps the checklists in memory: adds, finds, numbers, sorts and removes posts, and fills them
 * from the standard actions that ReadTemplate has loaded. To pick standard actions,
 * MarkChosenStandardPosts first resets the choices, the caller then sets some to Chosen, and
 * AddChosenStandardPosts copies those into posts. The appendix list works on the same two vectors,
 * but looks at them through a filter on the code.
 */
#include "closing/model/AtgardHanterare.h"

#include "Util/PUtil/values/Num.h"
#include "closing/model/AccountNumbers.h"

namespace {

constexpr int lastVersionWithOldTexts = 130;
constexpr int sortOrderStep = 100;

auto PostsOf(const ActionList& list, int code)
{
    return list.Posts() | std::views::filter([code](const CAtgardPost& post) { return post.code.GetValue() == code; });
}

template <class Range>
auto* ElementAt(Range&& range, int index)
{
    // The bounded step stops at the end, so an index that is too large gives null. A negative one
    // is raised to 0 only to keep the step legal and is then refused below.
    const auto found = std::ranges::next(range.begin(), std::max(index, 0), range.end());
    return index < 0 || found == range.end() ? nullptr : &*found;
}

} // namespace

CAtgardPost* ActionList::GetPostAt(int position) const
{
    return ElementAt(Posts(), position);
}

CAtgardPost& ActionList::AddPost(const CAtgardPost& post)
{
    // Each post has its own allocation, so growing or sorting the vector moves only the owning
    // pointers and the returned reference stays good.
    return *posts.emplace_back(std::make_unique<CAtgardPost>(post));
}

bool ActionList::Remove(const CAtgardPost* post)
{
    // Compares addresses, not contents. Null matches no post and gives false, so the result of a
    // failed lookup can be passed straight in.
    return std::erase_if(posts, [post](const auto& own) { return own.get() == post; }) > 0;
}

bool ActionList::HasPost(int number, std::optional<int> code) const
{
    return std::ranges::any_of(
        Posts(), [&](const CAtgardPost& post) { return post.number.GetValue() == number && (!code || post.code.GetValue() == *code); });
}

int ActionList::HighestUserValue(CDInt CAtgardPost::*value) const
{
    // Starting from the base keeps the user's values above the templates' even in an empty list:
    // the first number is 10001 and the first sort order 10100.
    int highest = userActionBase;
    for (const CAtgardPost& post : Posts())
        highest = std::max(highest, (post.*value).GetValue());
    return highest;
}

int ActionList::GetNextUserNumber() const
{
    // The sum is made in 64 bits because the highest number may already be the largest int.
    return ClampToInt32(qint64(HighestUserValue(&CAtgardPost::number)) + 1);
}

int ActionList::GetNextSortOrder() const
{
    return ClampToInt32(qint64(HighestUserValue(&CAtgardPost::sortOrder)) + sortOrderStep);
}

void ActionList::SortPosts()
{
    const auto key = kind == ActionListKind::Appendix ? &CAtgardPost::number : &CAtgardPost::sortOrder;
    // Stable, so posts with equal keys keep the order in which they were added.
    std::ranges::stable_sort(posts, {}, [key](const auto& post) { return ((*post).*key).GetValue(); });
}

void ActionList::StartNewYear(int formatVersion)
{
    for (CAtgardPost& post : Posts())
        post.StartNewYear();
    if (formatVersion <= lastVersionWithOldTexts)
        RefreshStandardTexts();
}

StandardAction* ActionList::GetStandardPostAt(int position)
{
    return ElementAt(standardActions, position);
}

QString ActionList::GetStandardText(int number) const
{
    const auto found = std::ranges::find(standardActions, number, &StandardAction::number);
    return found == standardActions.end() ? QString() : found->text;
}

void ActionList::MarkChosenStandardPosts()
{
    for (StandardAction& action : standardActions) {
        // In the appendix list the same number may stand under several codes, so only a post with
        // the same code counts as listed.
        const bool listed = kind == ActionListKind::Appendix ? HasPost(action.number, action.code) : HasPost(action.number);
        action.choice = listed ? ActionChoice::AlreadyInList : ActionChoice::NotChosen;
    }
}

void ActionList::AddChosenStandardPosts()
{
    for (const StandardAction& action : standardActions) {
        if (action.choice != ActionChoice::Chosen)
            continue;
        CAtgardPost& post = AddPost();
        post.number = action.number;
        post.sortOrder = action.sortOrder;
        post.text = action.text;
        post.code = action.code;
    }
    SortPosts();
}

void ActionList::RefreshStandardTexts()
{
    for (CAtgardPost& post : Posts()) {
        const QString text = GetStandardText(post.number.GetValue());
        // Only template numbers are renewed; a user's own post, or one whose number the template
        // no longer has, keeps its text.
        if (post.number.GetValue() < userActionBase && !text.isEmpty())
            post.text = text;
    }
}

int CBilageAtgardHanterare::GetCountForCode(int code) const
{
    return static_cast<int>(std::ranges::distance(PostsOf(*this, code)));
}

CAtgardPost* CBilageAtgardHanterare::GetPost(int code, int index) const
{
    // With posts of codes 3, 5 and 3, code 3 and index 1 give the third post.
    return ElementAt(PostsOf(*this, code), index);
}

void CBilageAtgardHanterare::RemovePostsForCode(int code)
{
    std::erase_if(posts, [code](const auto& post) { return post->code.GetValue() == code; });
}

bool CBilageAtgardHanterare::AreAllDone(int code) const
{
    return std::ranges::all_of(PostsOf(*this, code), &CAtgardPost::IsDone);
}

void CBilageAtgardHanterare::CopyPostsFrom(const CBilageAtgardHanterare& other)
{
    // Without this, the clearing below would empty the source before it is copied.
    if (&other == this)
        return;
    RemoveAllPosts();
    // ReadTemplate appends, so a second reading would double the standard actions.
    if (standardActions.empty())
        ReadTemplate();
    for (const CAtgardPost& post : other.Posts())
        AddPost(post);
}

int CBilageAtgardHanterare::GetStandardCountForCode(int code) const
{
    return static_cast<int>(std::ranges::count(standardActions, code, &StandardAction::code));
}

StandardAction* CBilageAtgardHanterare::GetStandardPost(int code, int index)
{
    return ElementAt(standardActions | std::views::filter([code](const StandardAction& action) { return action.code == code; }), index);
}

void CBilageAtgardHanterare::AssignCodeByAccount(int account, int code)
{
    for (StandardAction& action : standardActions) {
        // Actions that do not match keep their code, and a later call for another account of the
        // same action overwrites it.
        if (ParseAccountIntervals(action.accountIntervals).Contains(FourDigitAccountNumber(account)))
            action.code = code;
    }
}
