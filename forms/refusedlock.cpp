/*
 * Builds the text, caption and icon the user sees when the data folder's lock cannot be held. The
 * wording depends on the lock state and, in some states, on whether the system error is one of
 * rights. The sentence pieces built first are shared, and each case joins them into one German
 * text. OtherHost and a running copy are reported as information under the hint caption; every
 * other state is reported as an error under the error caption.
 */
#include "refusedlock.h"

#include "constants.h"
#include "errorreport.h"

namespace riredudod {

LockBox RefusedLockBox(FolderLockState state, int error, const QString& folder)
{
    // The full path of the lock file, used in the messages about the file itself and about a copy
    // that holds it.
    const QString lockFile = folder + QLatin1Char('/') + QLatin1String(LockFileName);
    const QString wayOut = QStringLiteral(" Wenn kein anderes Riredudod mit diesem Datenordner läuft, dürfen Sie die "
                                          "Sperrdatei löschen; danach lässt sich das Programm wieder starten.");
    // The system's reason for the error number, joined after a comma. It is used only where it
    // adds something: in Unavailable without a rights error, and in LeftOver.
    const QString because = QStringLiteral(", weil ") + QString::fromStdString(SystemReason(error));
    const QString unsafe = QStringLiteral(" könnten zwei gleichzeitig laufende Programme dieselben Profile "
                                          "überschreiben, daher wird dieses Programm beendet.");
    const QString errorCaption = QString::fromLatin1(ErrorCaption);
    const QString notice = QString::fromLatin1(HintCaption);
    switch (state) {
    case FolderLockState::Unavailable:
        // A folder the user may not write keeps its words; a full disk or a read-only file
        // system is named, since checking one's rights would not help there.
        if (RefusedByRights(error))
            return {QStringLiteral("Im Datenordner ") + folder +
                        QStringLiteral(" kann die Sperrdatei Riredudod.lock nicht angelegt werden. Ohne sie") + unsafe +
                        QStringLiteral(" Bitte prüfen Sie, ob Sie in diesem Ordner Dateien anlegen dürfen."),
                    errorCaption, MessageIcon::Error};
        return {QStringLiteral("Im Datenordner ") + folder +
                    QStringLiteral(" kann die Sperrdatei Riredudod.lock nicht angelegt werden") + because +
                    QStringLiteral(". Ohne sie") + unsafe,
                errorCaption, MessageIcon::Error};
    // A lock file left by a copy that no longer runs could not be removed. The advice about who
    // may delete it is added only for a rights error; otherwise the text ends after the unsafe
    // sentence.
    case FolderLockState::LeftOver:
        return {QStringLiteral("Im Datenordner ") + folder +
                    QStringLiteral(" liegt noch die Sperrdatei Riredudod.lock eines Riredudod, das nicht mehr läuft. "
                                   "Sie kann nicht entfernt werden") +
                    because + QStringLiteral(". Ohne eigene Sperrdatei") + unsafe +
                    (RefusedByRights(error)
                         ? QStringLiteral(" Wer in diesem Ordner Dateien löschen darf, kann die Sperrdatei entfernen; "
                                          "danach lässt sich das Programm wieder starten.")
                         : QString()),
                errorCaption, MessageIcon::Error};
    // NotAFile and Unreadable end with the shared advice that the lock file may be deleted when no
    // other copy uses this folder.
    case FolderLockState::NotAFile:
        return {QStringLiteral("Die Sperrdatei ") + lockFile +
                    QStringLiteral(" ist keine gewöhnliche Datei, daher kann Riredudod den Datenordner nicht für sich "
                                   "sperren und wird beendet.") +
                    wayOut,
                errorCaption, MessageIcon::Error};
    case FolderLockState::Unreadable:
        return {QStringLiteral("Die Sperrdatei ") + lockFile +
                    QStringLiteral(" kann nicht gelesen oder nicht entfernt werden. Da sich so nicht feststellen "
                                   "lässt, ob ein anderes Riredudod mit diesem Datenordner arbeitet, wird dieses "
                                   "Programm beendet.") +
                    wayOut,
                errorCaption, MessageIcon::Error};
    // Reported as information, not as an error, and with its own fuller advice that names a crash
    // or a renamed machine.
    case FolderLockState::OtherHost:
        return {QStringLiteral("Die Sperrdatei ") + lockFile +
                    QStringLiteral(" wurde von Riredudod auf einem anderen Rechner angelegt. Da sich von hier aus "
                                   "nicht feststellen lässt, ob es dort noch läuft, wird dieses Programm beendet. Wenn "
                                   "kein anderes Riredudod mit diesem Datenordner läuft, etwa nach einem Absturz oder "
                                   "nachdem dieser Rechner umbenannt wurde, dürfen Sie die Sperrdatei löschen; danach "
                                   "lässt sich das Programm wieder starten."),
                notice, MessageIcon::Information};
    // Taken and InUse leave the switch and get the running-copy message below, as does any value
    // that no case names.
    case FolderLockState::Taken:
    case FolderLockState::InUse: break;
    }
    // A process on this machine holds the folder: a copy that runs, or a process that took over
    // the id of one that crashed and whose program cannot be seen, such as another user's.
    return {QStringLiteral("Riredudod läuft bereits mit dem Datenordner ") + folder +
                QStringLiteral(", wie die Sperrdatei ") + lockFile +
                QStringLiteral(" zeigt. Da zwei gleichzeitig laufende Programme dieselben Profile überschreiben "
                               "würden, wird dieses Programm beendet.") +
                wayOut,
            notice, MessageIcon::Information};
}

} // namespace riredudod
