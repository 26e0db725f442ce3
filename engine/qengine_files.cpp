/*
 * Forwards the engine's history and progress file operations to the corresponding Analyse methods,
 * passing each argument and result through unchanged.
 */
#include "qengine.h"

void QEngine::AppendHistory(const std::string& filePath, const std::string& dateText)
{
    analyse->AppendHistoryBlock(filePath, dateText);
}

HistoryLoad QEngine::LoadHistory(const std::string& filePath)
{
    return analyse->LoadHistoryFile(filePath);
}

void QEngine::SaveProgress(const std::string& profileFilePath, int32_t orderMode)
{
    analyse->SaveProgressFile(profileFilePath, orderMode);
}

int32_t QEngine::LoadProgress(const std::string& profileFilePath)
{
    return analyse->LoadProgressFile(profileFilePath);
}
