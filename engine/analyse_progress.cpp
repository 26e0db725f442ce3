#include "analyse.h"

#include "catalogue.h"
#include "constants.h"
#include "errorreport.h"
#include "fileio.h"
#include "progressfile.h"
#include "scrambledstring.h"

using namespace riredudod;

void Analyse::SaveProgressFile(const std::string& profileFilePath, int32_t orderMode)
{
    const std::string path = ContinuationFile(profileFilePath);
    // Replaced as a whole, so the last good file survives a failed write.
    if (!ReplaceFileAtomically(path, BuildProgressFile(orderMode, *order, retry, states)))
        ReportCannotWrite(path);
}

int32_t Analyse::LoadProgressFile(const std::string& profileFilePath)
{
    const std::string path = ContinuationFile(profileFilePath);
    progressLoaded = false;
    RemoveLeftoverTemporaries(path);
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ReportCannotOpen(path);
        return 0;
    }
    // The order lists keep the size of their subject's question list from the moment the
    // catalogue was loaded, so they tell which question indices the catalogue holds.
    std::vector<int32_t> questionCounts;
    questionCounts.reserve(order->size());
    for (const auto& list : *order)
        questionCounts.push_back(static_cast<int32_t>(list.size()));

    ProgressLists loaded;
    if (!ParseProgressFile(bytes, questionCounts, loaded)) {
        ReportError("Die Datei " + path + " ist beschädigt oder passt nicht zum geladenen Fragenkatalog!",
                    ErrorCaption);
        return 0;
    }
    *order = std::move(loaded.order);
    retry = std::move(loaded.retry);
    states = std::move(loaded.states);
    progressLoaded = true;
    return loaded.orderMode;
}
