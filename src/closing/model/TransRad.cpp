/*
 * Keeps what a row has beyond its numbers and amounts in one counted heap block, and turns that
 * block into RowDetails and back. SetDetails and TakeReadDetails both build blocks through
 * Details::Make, while the getters read through the row's pointer and give empty values when it is
 * null. A block's contents stay as they were made, since several rows may point to it: to change
 * details, a caller takes a copy with GetDetails, alters it and hands it to SetDetails, which
 * gives that row a block of its own.
 */
#include "closing/model/TransRad.h"

#include <array>
#include <atomic>
#include <bit>
#include <new>

namespace {

const RowDetails& NoDetails()
{
    static const RowDetails none;
    return none;
}

// Handed out by reference where a row lacks the text or date, so these must outlive the callers; a
// temporary would dangle.
const QString noText;
constexpr PackedDate noDate;

// In the order of RowText.
constexpr QString RowDetails::*rowTexts[] = {&RowDetails::costCentre, &RowDetails::project, &RowDetails::employee, &RowDetails::subAccount,
                                             &RowDetails::objectList, &RowDetails::text,    &RowDetails::signature};
// Seven texts give masks of seven bits, which fit the quint8 that a block keeps them in.
constexpr int rowTextCount = int(std::size(rowTexts));

// The bits set in each mask of the texts, so that finding a text costs no call: popcount is one without a processor flag for it.
constexpr auto bitCounts = [] {
    std::array<quint8, 1 << rowTextCount> counts{};
    for (unsigned mask = 0; mask < counts.size(); ++mask)
        counts[mask] = quint8(std::popcount(mask));
    return counts;
}();

} // namespace

bool IsSameDate(const CPDate& first, const CPDate& second)
{
    return first.HasDate() ? first == second : !second.HasDate();
}

bool RowDetails::operator==(const RowDetails& other) const
{
    const auto texts = [](const RowDetails& of) {
        return std::tie(of.costCentre, of.project, of.employee, of.subAccount, of.objectList, of.text, of.signature);
    };
    return texts(*this) == texts(other) && IsSameDate(date, other.date) && quantity == other.quantity;
}

const QString& RowDetails::Text(RowText which) const
{
    return this->*rowTexts[int(which)];
}

QString ObjectListPool::Share(const QString& list)
{
    // An empty list is handed back without taking an entry in the set.
    if (list.isEmpty())
        return list;
    if (const auto found = lists.constFind(list); found != lists.constEnd())
        return *found;
    lists.insert(list);
    return list;
}

// Laid out as one block: this header, then a QString for each text that is not empty, in the order of RowText.
class CTransRad::Details {
public:
    Details(const Details&) = delete;
    Details& operator=(const Details&) = delete;

    // Null when all are empty. The texts that equal those of the details before are held once with them.
    static Details* Make(const RowDetails& from, const Details* before)
    {
        static_assert(sizeof(Details) == 24 && sizeof(Details) % alignof(QString) == 0, "the texts follow");
        // The quantity is asked about by itself because == does not tell an empty one from zero: a
        // row whose only detail is a quantity of 0 must still get a block.
        if (from.quantity.IsEmpty() && from == NoDetails())
            return nullptr;
        // With only a project (bit 1) and a text (bit 5) the mask is 2 + 32 = 34, and the block
        // gets room for two QStrings.
        unsigned present = 0;
        for (int which = 0; which < rowTextCount; ++which)
            present |= (from.*rowTexts[which]).isEmpty() ? 0 : 1u << which;
        void* memory = ::operator new(sizeof(Details) + bitCounts[present] * sizeof(QString));
        auto* made = new (memory) Details(from, quint8(present));
        QString* text = made->Texts();
        for (int which = 0; which < rowTextCount; ++which) {
            if (const QString& given = from.*rowTexts[which]; !given.isEmpty()) {
                // Copying the earlier block's QString shares its characters, so the equal ones
                // just read can be freed with their RowDetails.
                const QString& same = before ? before->Text(RowText(which)) : noText;
                new (text++) QString(same == given ? same : given);
            }
        }
        return made;
    }

    void Hold() const { references.fetch_add(1, std::memory_order_relaxed); }
    void Release() const
    {
        // fetch_sub gives the count from before, so 1 means that this was the last holder. The
        // ordering lets that thread see what the others did with the block before it is destroyed.
        if (references.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        auto* self = const_cast<Details*>(this);
        // The destructor knows nothing of the texts behind the header, so they are destroyed by
        // hand, and first, while the mask can still be read.
        std::destroy_n(self->Texts(), bitCounts[present]);
        self->~Details();
        ::operator delete(self);
    }

    const QString& Text(RowText which) const
    {
        const unsigned bit = 1u << int(which);
        // The texts held before this one give its place. With mask 34, Text has bit 32, and 34 &
        // 31 = 2 has one bit set, so it is at index 1.
        return present & bit ? Texts()[bitCounts[present & (bit - 1)]] : noText;
    }

    CPDateEx Date() const { return date.Get(); }
    const PackedDate& GetPackedDate() const { return date; }
    CNum6E Quantity() const { return quantity.Get(); }

    // As RowDetails ==, and with the quantity empty in both or in neither: what a row read may share.
    bool Matches(const RowDetails& other) const
    {
        const QString* held = Texts();
        for (int which = 0; which < rowTextCount; ++which) {
            const QString& given = other.*rowTexts[which];
            // Moves on only past texts that are held, so that it keeps step with the mask. A text
            // that is not held matches only an empty one.
            if (present & (1u << which) ? *held++ != given : !given.isEmpty())
                return false;
        }
        return date.IsSameDate(other.date) && quantity.Matches(other.quantity);
    }

    RowDetails Unpacked() const
    {
        return {.costCentre = Text(RowText::CostCentre),
                .project = Text(RowText::Project),
                .employee = Text(RowText::Employee),
                .subAccount = Text(RowText::SubAccount),
                .objectList = Text(RowText::ObjectList),
                .date = Date(),
                .text = Text(RowText::Text),
                .quantity = Quantity(),
                .signature = Text(RowText::Signature)};
    }

private:
    Details(const RowDetails& from, quint8 present) : date(from.date), present(present) { quantity.Set(from.quantity); }
    ~Details() = default;

    QString* Texts() { return std::launder(reinterpret_cast<QString*>(this + 1)); }
    const QString* Texts() const { return std::launder(reinterpret_cast<const QString*>(this + 1)); }

    // Starts at one for the DetailsPointer that adopts the new block, which therefore does not
    // call Hold.
    mutable std::atomic<int> references = 1;
    PackedDate date;
    quint8 present; // a bit for each text that is held, by RowText
    PackedAmount quantity;
};

// Four ints of 4 bytes, three packed amounts of 8 and a pointer of 8.
static_assert(sizeof(CTransRad) == 48, "a closing holds a million rows");

void CTransRad::DetailsPointer::Hold(const Details* details)
{
    details->Hold();
}

void CTransRad::DetailsPointer::Release(const Details* details)
{
    details->Release();
}

void CTransRad::PackedAmount::Set(const CNum& amount)
{
    millionths = amount.IsEmpty() ? empty : amount.IsInvalid() ? invalid : amount.Millionths();
}

bool CTransRad::PackedAmount::Matches(const CNum& other) const
{
    // An invalid amount matches nothing, not even another invalid one, so a row read with an
    // invalid quantity gets a block of its own.
    if (millionths == invalid || other.IsInvalid())
        return false;
    return (millionths == empty) == other.IsEmpty() && (millionths == empty ? 0 : millionths) == other.Millionths();
}

void CTransRad::SetAmount(const CNum2& amount)
{
    // Both sides are emptied first, as only one is set below: -250 leaves a credit of 250 and an
    // empty debit, and zero goes to the debit.
    debit = credit = {};
    if (amount.Millionths() < 0)
        credit.Set(-amount);
    else
        debit.Set(amount);
}

RowDetails CTransRad::GetDetails() const
{
    return details.Get() ? details.Get()->Unpacked() : RowDetails{};
}

const QString& CTransRad::GetDetailText(RowText which) const
{
    return details.Get() ? details.Get()->Text(which) : noText;
}

CPDateEx CTransRad::GetDate() const
{
    return details.Get() ? details.Get()->Date() : CPDateEx();
}

const PackedDate& CTransRad::GetPackedDate() const
{
    return details.Get() ? details.Get()->GetPackedDate() : noDate;
}

CNum6E CTransRad::GetQuantity() const
{
    return details.Get() ? details.Get()->Quantity() : CNum6E();
}

void CTransRad::SetDetails(const RowDetails& newDetails)
{
    details = DetailsPointer(Details::Make(newDetails, nullptr));
}

void CTransRad::TakeReadDetails(RowDetails& read, const CTransRad* previous, ObjectListPool* pool)
{
    const Details* before = previous ? previous->details.Get() : nullptr;
    // The whole block is shared if everything matches; otherwise Make still shares the single
    // texts that are equal.
    if (before && before->Matches(read)) {
        ShareDetailsWith(*previous);
        return;
    }
    // The pool is not asked when the row before has the same list, since Make then takes the list
    // from there and a hash lookup is saved.
    if (pool && !read.objectList.isEmpty() && !(before && before->Text(RowText::ObjectList) == read.objectList))
        read.objectList = pool->Share(read.objectList);
    details = DetailsPointer(Details::Make(read, before));
}

bool CTransRad::Equals(const CTransRad& other) const
{
    // Compares contents and not pointers, so rows with separate but equal blocks are equal. The
    // details come last because both are unpacked for it.
    return voucherNumber == other.voucherNumber && rowNumber == other.rowNumber && account == other.account && kind == other.kind &&
           GetDebit() == other.GetDebit() && GetCredit() == other.GetCredit() && GetBalanceAfter() == other.GetBalanceAfter() &&
           GetDetails() == other.GetDetails();
}
