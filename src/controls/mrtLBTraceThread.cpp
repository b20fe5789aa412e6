#include "controls/mrtLBTraceThread.h"

#include "core/SystemLog.h"

mrtLBTraceThread::mrtLBTraceThread(QObject* parent) : QThread(parent) {}

void mrtLBTraceThread::run() {
    const auto echec = [] { SystemLog::Erreur(QStringLiteral("Erreur à l'écriture du fichier RTF")); };
    if (RTFFile.isEmpty() || RTFText.isEmpty()) {
        resultat_ = {false, QFileDevice::WriteError, QString()};
        echec();
        return;
    }
    const QByteArray document = RtfWriter::Document(RTFText);
    // Written whole to a temporary file that replaces the destination only once complete.
    resultat_ = EcritureAtomique::EcrireFichier(RTFFile, document);
    if (!resultat_)
        echec();
}
