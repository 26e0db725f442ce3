#include "analyse.h"

#include "constants.h"
#include "cp1252.h"
#include "errorreport.h"
#include "fileio.h"
#include "historyfile.h"
#include "profilename.h"
#include "scrambledstring.h"

using namespace riredudod;

void Analyse::AppendHistoryBlock(const std::string& filePath, const std::string& dateText)
{
    std::vector<ANALYSE_STRUCT> totals;
    totals.reserve(states.size());
    for (std::size_t s = 0; s < states.size(); ++s)
        totals.push_back(SumSubject(static_cast<int32_t>(s)));

    // A save killed while appending can leave part of a block at the end; the new block must
    // not land behind it, where it would be read out of step.
    std::string existing;
    if (ReadWholeFile(filePath, existing)) {
        const std::size_t complete = CompleteHistoryLength(existing);
        if (complete < existing.size() && !TruncateFile(filePath, complete)) {
            ReportCannotWrite(filePath);
            return;
        }
    }
    // One write for the whole block, so a failure never leaves half a block behind.
    if (!AppendToFile(filePath, BuildHistoryBlock(dateText, totals))) {
        ReportCannotWrite(filePath);
        return;
    }
    for (std::size_t s = 0; s < totals.size() && s < save.history.size(); ++s) {
        SAVEDATA_STRUCT record;
        record.wrong = totals[s].wrong;
        record.right = totals[s].right;
        record.date = dateText;
        save.history[s].push_back(std::move(record));
    }
}

HistoryLoad Analyse::LoadHistoryFile(const std::string& filePath)
{
    std::string bytes;
    if (!ReadWholeFile(filePath, bytes)) {
        ReportCannotOpen(filePath);
        return HistoryLoad::CannotOpen;
    }
    SAVEANALYSE_STRUCT loaded;
    loaded.history.resize(save.history.size());
    ParseHistoryFile(bytes, loaded);
    const std::string name = Cp1252ToUtf8(loaded.profileName);
    if (name.empty() || !ProfileNameProblem(name).empty()) {
        ReportError("Die Datei " + filePath +
                        " ist beschädigt: Sie enthält keinen gültigen Profil-Namen. Das Profil wird nicht geladen.",
                    ErrorCaption);
        return HistoryLoad::Damaged;
    }
    save = std::move(loaded);
    return HistoryLoad::Loaded;
}
