#pragma once

#include "reseau/EcheanceReponse.h"
#include "version/VerificationVersion.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>

class QNetworkAccessManager;
class QNetworkReply;

// Where and how a version check asks: the maker's site, the running version, the file the answer
// is kept in, and the certificate authorities trusted beside the system's (none in the program;
// the tests' own authority for their local server).
struct ConfigurationVersion {
    QString site; // "https://www.marovinta.org", no trailing "/"
    VersionProgramme version;
    QString fichierCible; // "marovinta_version.xml" of the temporary folder
    QList<QSslCertificate> autoritesSupplementaires;
    bool anglais = true; // the news in English, else in French
};

// One version request. It ends with Recu (a 200 answer holding a well-formed version file whose
// "version2" begins with a number, also written to the target file) or Echec (the network error number, or
// the HTTP status of any other answer, or -1 for a file that is not a version file, with what went wrong in
// words); destroying it abandons the request. An answer still coming at the total time limit of every
// transfer (TransfertHttp::DelaiTotal, from the sending) fails as a time-out, however often its bytes come.
// It asks through a network access of its own, set as the one given.
class ClientVersion : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTailleMax = 1 << 20;

    ClientVersion(QNetworkAccessManager* reseau, ConfigurationVersion configuration,
                  QObject* parent = nullptr);
    ~ClientVersion() override;

    void Envoyer();

Q_SIGNALS:
    void Recu(const InfoVersion& info);
    void Echec(int numero, const QString& raison);

private:
    void fini();
    void lire();

    QNetworkAccessManager* reseau_;
    ConfigurationVersion configuration_;
    QPointer<QNetworkReply> reponse_;
    EcheanceReponse echeance_;
    QByteArray contenu_; // the answer's bytes read so far
    bool tropGrand_ = false;
};
