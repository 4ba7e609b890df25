// The files of the action lists: templates, sections of the closing file, and the tables of old closings.

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/AtgardHanterare.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/LegacyTable.h"

namespace {

// In bytes, in the oldest version and with every text empty.
constexpr int smallestPost = 38;

// An empty name means that the list has no such file, and the functions that would read it then
// return at once. The threshold is the first number that belonged to the user in the old
// numbering.
struct ListFiles {
    QString templateName{};
    QString legacyTable{};
    int oldNumberingThreshold = 0;
};

ListFiles FilesOf(ActionListKind kind)
{
    switch (kind) {
    case ActionListKind::General: return {"RrKommD.mal", "RrKommE", 57};
    case ActionListKind::AnnualReport: return {"ARatgarder.mal", {}, 19};
    case ActionListKind::Appendix: return {"BilAtgD.mal", "BilAtgE", 278};
    case ActionListKind::FreeStanding: break;
    }
    return {};
}

// Gathers the standard actions of a template from its lines.
class TemplateReader {
public:
    TemplateReader(ActionListKind kind, std::vector<StandardAction>& actions)
        : forAppendices(kind == ActionListKind::Appendix), actions(actions)
    {}

    // Feeds one line at a time. Texts are gathered whether or not an action is open, but values
    // are taken only between ATG and SLUT.
    void Take(const SieLine& line)
    {
        const int keyword = line.KeywordIndex(keywords);
        // Starts from default values and drops an action that was never closed.
        if (keyword == Start)
            current.emplace();
        TakeText(keyword, line.Field(1));
        if (current)
            TakeValue(keyword, line);
    }

private:
    // The order must match that of the keywords below, since KeywordIndex answers with the
    // position in that string: ATG is 0 and SLUT is 9.
    enum Keyword { Start, Number, SortOrder, Type, Code, Accounts, TextStart, Text, TextEnd, End };
    static constexpr std::string_view keywords = "ATG\tNR\tSORTORDER\tTYP\tKOD\tKONTOI\tTEXTSTART\tTEXT\tTEXTSLUT\tSLUT";

    void TakeText(int keyword, const QString& argument)
    {
        switch (keyword) {
        case TextStart:
            textOpen = true;
            buffer += argument;
            break;
        // Each TEXT line starts a new row: TEXTSTART "A", TEXT "B" and TEXTSLUT together give
        // "A\r\nB".
        case Text: buffer += "\r\n" + (textOpen ? argument : QString()); break;
        case TextEnd:
            if (current)
                current->text = buffer;
            textOpen = false;
            buffer.clear();
            break;
        default: break;
        }
    }

    // TYP is used only outside the appendix list, KOD and KONTOI only in it; elsewhere they are
    // ignored.
    void TakeValue(int keyword, const SieLine& line)
    {
        if (keyword == Number)
            current->number = line.FieldLong(1).GetValue();
        else if (keyword == SortOrder)
            current->sortOrder = line.FieldLong(1).GetValue();
        else if (keyword == Type && !forAppendices)
            current->rex = line.Field(1).toUpper() == "REX";
        else if (keyword == Code && forAppendices)
            current->code = line.FieldLong(1).GetValue();
        else if (keyword == Accounts && forAppendices)
            current->accountIntervals = line.Field(1);
        else if (keyword == End)
            EndAction();
    }

    // Only here does an action reach the list, so one without its SLUT line is left out.
    void EndAction()
    {
        // Appendix templates write a quotation mark as \" and the backslash is removed here.
        if (forAppendices)
            current->text.replace("\\\"", "\"");
        actions.push_back(*current);
        current.reset();
        buffer.clear();
    }

    bool forAppendices;
    // The list's own vector, filled directly; it must outlive the reader.
    std::vector<StandardAction>& actions;
    std::optional<StandardAction> current;
    QString buffer;
    bool textOpen = false;
};

} // namespace

void ActionList::ReadTemplate()
{
    const QString name = FilesOf(kind).templateName;
    if (name.isEmpty())
        return;
    const QString path = FindTemplateFile(name);
    // In Windows-1252, as the program ships it; a firm's own template that an editor saved in UTF-8 is recognised as such.
    CSieFile file(SieEncoding::AnsiOrUtf8);
    if (!file.OpenForRead(path))
        PMessageBoxWarning(Format(u"Kan inte läsa '%s'.", path.isEmpty() ? UserTemplateFolder() + name : path));
    TemplateReader reader(kind, standardActions);
    for (SieLine line; file.ReadLine(line);)
        reader.Take(line);
    // Sorts the whole vector, including actions from an earlier call. Actions with equal sort
    // orders, such as those without a SORTORDER line, keep the template's order.
    std::ranges::stable_sort(standardActions, {}, &StandardAction::sortOrder);
}

int ActionList::GetOldNumberingThreshold() const
{
    return FilesOf(kind).oldNumberingThreshold;
}

bool ActionList::Write(CPCacheFile& file) const
{
    // The count goes first because Read needs it to know how many posts follow.
    file.WriteInt32(GetCount());
    for (const CAtgardPost& post : Posts())
        post.Write(file);
    return file.IsOk();
}

bool ActionList::Read(CPCacheFile& file)
{
    const size_t countBefore = posts.size();
    // The count comes from the file, so the loop also ends as soon as a read has run past the end,
    // instead of adding empty posts up to a false count.
    for (int left = file.ReadCount(smallestPost); left > 0 && !file.HasReadPastEnd(); --left)
        AddPost().Read(file, GetOldNumberingThreshold());
    const bool sound = file.IsOk() && !file.HasReadPastEnd();
    // New posts are appended last, so cutting back to the old size removes just those of this
    // call.
    if (!sound)
        posts.resize(countBefore);
    return sound;
}

void ActionList::ImportLegacyTable(CBaseBokfData& closing)
{
    const QString name = FilesOf(kind).legacyTable;
    if (name.isEmpty())
        return;
    RemoveAllPosts();
    for (LegacyTable table(closing.GetClosingFolderPath(name), "NR"); table.NextRecord();) {
        CAtgardPost& post = AddPost();
        post.number = table.Number("NR");
        post.code = table.Number("KOD");
        post.rowNumber = table.Number("RADNR");
        post.user = table.Text("USER");
        // Any text other than "1" counts as not done.
        post.done = table.Text("KLAR") == "1" ? 1 : 0;
        post.date.SetTextString(table.Text("DATUM"));
        post.signature = table.Text("SIGNATUR");
        // One memo holds three texts in a fixed order: the action's text, the reference and the
        // comment.
        const QString memo = table.Memo(ReadMemoText);
        post.text = GetTokenByChar(memo, 0);
        post.reference = GetTokenByChar(memo, 1);
        post.comment = GetTokenByChar(memo, 2);
        // The template must have been read before the import for this to find a text; otherwise
        // the post stays without one.
        if (post.text.isEmpty())
            post.text = GetStandardText(post.number.GetValue());
    }
    SortPosts();
    // The imported posts exist only in memory until the closing is saved.
    closing.SetModified();
}
