/*
 * Runs a learning unit or exam over the loaded catalogue. For each subject, `order` holds the
 * question indices drawn for the unit together with the answers given. Analyse shares that same
 * vector and keeps the quotas, per-position states, totals and repeat lists. StartUnit fills the
 * lists and then calls SelectSubject. GetQuestion moves `position` through the order list, or
 * through the repeat list while repeat mode is on. CheckAnswer, GetSolutionCode and
 * AddCurrentToRepeat all act on the entry at `position`.
 */
#include "qengine.h"

#include "catalogue.h"
#include "constants.h"
#include "listaccess.h"

#include <algorithm>
#include <limits>

using namespace riredudod;

namespace {

// One row of the key table. Two-key codes join the digits of both letters, so the pair A and C
// gives 13.
struct KeyRow {
    const char* key1;
    const char* key2;
    int32_t code;
};

// Searched in this order, for judging and for the solution look-up alike.
constexpr KeyRow KeyTable[] = {
    {"A", "", 1},   {"B", "", 2},   {"C", "", 3},   {"D", "", 4},   {"-", "", 5},   {"A", "B", 12},
    {"A", "C", 13}, {"A", "D", 14}, {"B", "C", 23}, {"B", "D", 24}, {"C", "D", 34},
};

} // namespace

// Analyse receives the address of `order`, so it works on the same per-subject lists this engine
// fills.
QEngine::QEngine() : data(std::make_unique<QDATA>()), analyse(std::make_unique<Analyse>(&order)) {}

QEngine::~QEngine() = default;

bool QEngine::LoadCatalogue(const std::string& catalogueId)
{
    // Each file becomes the next subject. A file that cannot be opened still adds an empty
    // subject, so subject numbers stay matched to files.
    for (const std::string& fileName : CatalogueFileNames(catalogueId))
        AddSubject(data->LoadQuestionFile(fileName));
    return true;
}

void QEngine::AddSubject(int32_t n)
{
    // A negative count is clamped to 0. The list starts with n default entries, and StartUnit
    // later overwrites their indices.
    order.emplace_back(static_cast<std::size_t>(std::max<int32_t>(n, 0)));
    analyse->AddSubject(n);
}

int32_t QEngine::ExamQuota(int32_t subject, int32_t listSize)
{
    // A quota of -1 means the whole list. For example, subject 0 with a list of 25 gets min(40,
    // 25) = 25, and subject 2 gets 0.
    static const int32_t quotas[SubjectCount] = {40, 40, 0, 20, -1, 40, 40, 20, 20};
    if (subject < 0 || subject >= SubjectCount || listSize <= 0)
        return 0;
    const int32_t quota = quotas[subject];
    // The navigation task asks all of its positions; no quota reaches past the list.
    return quota < 0 ? listSize : std::min(quota, listSize);
}

void QEngine::StartUnit(int32_t newMode, int32_t newSubject)
{
    // Continuing keeps the drawn lists, the answers and Analyse's state. Every other mode wipes
    // them and draws again.
    const bool keepLists = newMode == ModeContinueUnit;
    if (!keepLists)
        analyse->Reset();
    mode = newMode;
    repeatPos = -1;
    // Seeded before any draw, so random modes give a different order at each start.
    data->SeedFromClock();

    for (std::size_t t = 0; t < order.size(); ++t) {
        // Each subject's draw starts a fresh cycle. pickSubject is left at the last subject until
        // SelectSubject sets it.
        data->ResetPick(static_cast<int32_t>(t));
        std::vector<USER_STRUCT>& list = order[t];
        if (!keepLists) {
            const auto* questions = At(data->subjects, static_cast<int64_t>(t));
            // A subject missing from the catalogue counts 0 questions, so PickRandomUnused returns
            // -1 for its entries.
            const auto count = questions ? static_cast<int32_t>(questions->size()) : 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                USER_STRUCT& entry = list[i];
                if (newMode == ModeCatalogueOrder) {
                    // Catalogue order uses the list position as the index.
                    entry.questionIndex = static_cast<int32_t>(i);
                } else {
                    // Indices stay distinct until all `count` have been drawn, then a new cycle
                    // starts.
                    entry.questionIndex = data->PickRandomUnused(count);
                    data->pick = entry.questionIndex;
                }
                entry.answerCode = 0;
                entry.correct = false;
            }
        }
        // Outside exam modes, the quota is the whole list.
        if (t < analyse->quota.size()) {
            const auto size = static_cast<int32_t>(list.size());
            analyse->quota[t] = IsExamMode(newMode) ? ExamQuota(static_cast<int32_t>(t), size) : size;
        }
    }
    SelectSubject(newSubject);
}

bool QEngine::SelectSubject(int32_t newSubject)
{
    subject = newSubject;
    const int32_t* last = At(analyse->lastPos, subject);
    // Set one before the stored position, so GetQuestion(+1) lands on it. Without a stored value,
    // -1 + 1 gives 0.
    position = (last ? *last : 0) - 1;
    data->pickSubject = subject;
    savedPos = -1;
    repeatPos = -1;
    repeatMode = false;
    return HasRepeatEntries();
}

const QDATA_STRUCT* QEngine::CatalogueQuestion(int32_t questionIndex) const
{
    const auto* questions = At(data->subjects, subject);
    return questions ? At(*questions, questionIndex) : nullptr;
}

QDATA_STRUCT QEngine::NumberedQuestion(int32_t questionIndex, int64_t number) const
{
    const QDATA_STRUCT* question = CatalogueQuestion(questionIndex);
    QDATA_STRUCT copy = question ? *question : QDATA_STRUCT{};
    copy.number = static_cast<int32_t>(number);
    return copy;
}

QDATA_STRUCT QEngine::GetQuestion(int32_t step)
{
    if (repeatMode) {
        const auto* list = At(analyse->retry, subject);
        const auto n = list ? static_cast<int64_t>(list->size()) : 0;
        // The cursor wraps at both ends. With n = 3, repeatPos 2 and step +1, the cursor becomes 3
        // and wraps to 0.
        int64_t cursor = static_cast<int64_t>(repeatPos) + step;
        if (cursor >= n)
            cursor = 0;
        else if (cursor < 0)
            cursor = n - 1;
        if (n > 0) {
            repeatPos = static_cast<int32_t>(cursor);
            const RETRY_STRUCT entry = GetRepeatEntryAtCursor();
            position = entry.position;
            return NumberedQuestion(entry.questionIndex, static_cast<int64_t>(entry.position) + 1);
        }
        // The list ran empty: back to the question at which repeat mode was entered, or on
        // by the step when that is the one just answered.
        repeatMode = false;
        repeatPos = -1;
        // Clamping keeps savedPos + step from overflowing int32.
        if (position == savedPos)
            position = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(savedPos) + step,
                                                                std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
        else
            position = savedPos;
        // repeatMode is now off, so this call takes the normal path once, from the position just
        // restored.
        return GetQuestion(0);
    }

    const auto* list = At(order, subject);
    const int32_t* quota = At(analyse->quota, subject);
    // The quota is capped at the list size. A quota of 20 over a list of 50 walks positions 0 to
    // 19 only.
    const int64_t limit = list && quota ? std::min<int64_t>(*quota, static_cast<int64_t>(list->size())) : 0;
    // With no list or a zero quota, the result is an empty question numbered 0.
    if (limit <= 0) {
        position = -1;
        return QDATA_STRUCT{};
    }
    // With a limit of 20, position 19 and step +1 give 0, and position 0 and step -1 give 19. From
    // -1, step +1 gives 0.
    int64_t next = static_cast<int64_t>(position) + step;
    if (next >= limit)
        next = 0;
    else if (next < 0)
        next = limit - 1;
    position = static_cast<int32_t>(next);
    return NumberedQuestion((*list)[static_cast<std::size_t>(next)].questionIndex, next + 1);
}

QDATA_STRUCT QEngine::SwitchRepeatMode(bool on)
{
    const bool wasOn = repeatMode;
    repeatMode = on && HasRepeatEntries();
    // The position is saved only on entering, so repeated calls while on keep the first saved
    // position.
    if (repeatMode && !wasOn)
        savedPos = position;
    else if (!repeatMode && wasOn)
        position = savedPos;
    // Entering with repeatPos -1 brings up the first entry. Calling again while on advances by
    // one.
    return GetQuestion(repeatMode ? +1 : 0);
}

RETRY_STRUCT QEngine::GetRepeatEntryAtCursor() const
{
    return analyse->GetRepeatEntry(subject, repeatPos);
}

bool QEngine::HasRepeatEntries() const
{
    const auto* list = At(analyse->retry, subject);
    return list && !list->empty();
}

const USER_STRUCT* QEngine::CurrentEntry() const
{
    const auto* list = At(order, subject);
    // An entry counts only when both the order list and Analyse's state row reach `position`, so
    // callers may index either directly.
    const ANALYSE_STRUCT* state = nullptr;
    if (const auto* states = At(analyse->states, subject))
        state = At(*states, position);
    return list && state ? At(*list, position) : nullptr;
}

USER_STRUCT QEngine::GetCurrentEntry() const
{
    const USER_STRUCT* entry = CurrentEntry();
    // questionIndex -1 marks that there is no current entry.
    return entry ? *entry : USER_STRUCT{-1, 0, false};
}

ANALYSE_STRUCT QEngine::GetSubjectTotals() const
{
    return analyse->SumSubject(subject);
}

int32_t QEngine::GetQuota() const
{
    const int32_t* quota = At(analyse->quota, subject);
    return quota ? *quota : 0;
}

void QEngine::ResetUnit()
{
    analyse->Reset();
    position = -1;
    repeatPos = -1;
    savedPos = 0;
    repeatMode = false;
}

int32_t QEngine::KeyCode(const std::string& key1, const std::string& key2)
{
    // Rows are matched in table order, and key1 must come first. The pair C and A matches no row
    // and gives 0.
    for (const KeyRow& row : KeyTable)
        if (key1 == row.key1 && key2 == row.key2)
            return row.code;
    return 0;
}

bool QEngine::CheckAnswer(int32_t answerCode)
{
    if (!CurrentEntry())
        return false;
    // CurrentEntry has checked subject and position, so this direct indexing stays inside the
    // lists.
    USER_STRUCT& entry = order[static_cast<std::size_t>(subject)][static_cast<std::size_t>(position)];
    entry.answerCode = answerCode;
    const QDATA_STRUCT* question = CatalogueQuestion(entry.questionIndex);
    // Code 0 is never correct, even for a key that matches no table row.
    entry.correct = answerCode != 0 && question && KeyCode(question->key1, question->key2) == answerCode;
    analyse->RecordAnswer(entry.correct, subject, entry.questionIndex, position, repeatMode);

    if (repeatMode && entry.correct) {
        // The entry under the cursor is the question just answered; should they ever differ,
        // the entry of this position goes, never another question's.
        int32_t index = repeatPos;
        if (analyse->GetRepeatEntry(subject, index).position != position) {
            const auto& list = analyse->retry[static_cast<std::size_t>(subject)];
            const auto it = std::find_if(list.begin(), list.end(),
                                         [this](const RETRY_STRUCT& e) { return e.position == position; });
            // Gives -1 when no repeat entry holds this position.
            index = it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
        }
        analyse->RemoveFromRepeatList(subject, index);
    }
    return entry.correct;
}

bool QEngine::AddCurrentToRepeat()
{
    const USER_STRUCT* entry = CurrentEntry();
    return entry && analyse->AddToRepeatList(subject, entry->questionIndex, position);
}

bool QEngine::PopRepeatQuestion(QDATA_STRUCT& out)
{
    if (!HasRepeatEntries())
        return false;
    // Takes the first repeat entry off the list. The copied question keeps whatever number it
    // holds in the catalogue.
    repeatPos = 0;
    const RETRY_STRUCT entry = analyse->GetRepeatEntry(subject, 0);
    analyse->RemoveFromRepeatList(subject, 0);
    const QDATA_STRUCT* question = CatalogueQuestion(entry.questionIndex);
    out = question ? *question : QDATA_STRUCT{};
    return true;
}

int32_t QEngine::GetSolutionCode(bool count)
{
    const USER_STRUCT* entry = CurrentEntry();
    if (!entry)
        return 0;
    // Counted only on request. CurrentEntry has ensured the states row reaches `position`.
    if (count)
        ++analyse->states[static_cast<std::size_t>(subject)][static_cast<std::size_t>(position)].asked;
    const QDATA_STRUCT* question = CatalogueQuestion(entry->questionIndex);
    // Also 0 when the question's keys match no table row.
    return question ? KeyCode(question->key1, question->key2) : 0;
}
