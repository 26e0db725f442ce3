#include "qengine.h"

void QEngine::AppendHistory(const std::string& filePath, const std::string& dateText)
{
    analyse->AppendHistoryBlock(filePath, dateText);
}

void QEngine::LoadHistory(const std::string& filePath)
{
    analyse->LoadHistoryFile(filePath);
}

void QEngine::SaveProgress(const std::string& profileFilePath, int32_t orderMode)
{
    analyse->SaveProgressFile(profileFilePath, orderMode);
}

int32_t QEngine::LoadProgress(const std::string& profileFilePath)
{
    return analyse->LoadProgressFile(profileFilePath);
}
