#pragma once

#include "core/TexteCourt.h"
#include "internet/LecteurSource.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class mrtDBRecord;

// The three kinds of request a script makes.
enum class GenreRequete { Liste = 0, Detail = 1, Image = 2 };

// A request that a script asked for, headers included.
struct RequeteScript {
    GenreRequete genre = GenreRequete::Liste;
    QString methode;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> entetes;
    bool enCache = true;                         // a whole 200 reply may be kept in the download cache
    std::function<void(qint64, qint64)> progres; // bytes received and total (0 when unknown)
};

// Where a script's requests go: the network (RequetesReseau) or a fake in tests. The reply is
// handed back through the callback on a later turn of the event loop, never inside Envoyer.
class RequetesScript {
public:
    struct Reponse {
        int statut = 0;               // HTTP status; 0 for a transfer that failed
        QByteArray corps;             // the body
        QString erreur;               // the failure's reason when statut is 0
        bool hoteIntrouvable = false; // the host name did not resolve
    };
    using Rappel = std::function<void(const RequeteScript&, const Reponse&)>;
    virtual ~RequetesScript() = default;
    virtual void Envoyer(const RequeteScript& requete, Rappel rappel) = 0;
    // Drops every transfer under way; their callbacks are not called.
    virtual void Abandonner() = 0;
};

// The context of a running search program: everything a program reaches of the program, as the
// properties and mrt_ operations bound into Lua. Holds the titles list, the page lines, the detail
// parameter and the request headers; requests go to `Envoi`, which the session wires.
class EnvListe {
public:
    // Properties a program may read and assign.
    QString Encodage = QStringLiteral("UTF-8");
    QString mrt_IdentifiantDetail;
    bool mrt_InclureNotes = false;
    bool mrt_InclureRoles = false;
    qint64 mrt_IndexRecherche = -1;
    QString mrt_Radio;

    // Search-window state the operations work on.
    QList<TitreTrouve> titres;
    QStringList lignes; // page lines, line n is lignes[n - 1]
    QString motsCles;
    QString paramDetail;
    qint64 numeroPage = 0;
    mrtDBRecord* record = nullptr;
    QList<QPair<QByteArray, QByteArray>> entetesListe;
    QList<QPair<QByteArray, QByteArray>> entetesDetail;
    bool titresLaisses = false; // titles past kTitresMax were left out (said once)
    QStringList debug;         // the debug channel's last messages, cut short (kept for tests, shown nowhere)
    qint64 octetsRequetes = 0; // what the requests sent and not answered yet hold

    // What the operations ask of their surroundings. Envoi answers why a request is refused, or
    // empty text.
    std::function<QString(const RequeteScript&)> Envoi;
    std::function<void(const QString&)> Message;     // modal message box
    std::function<void(bool)> RechercheListeEnCours; // the list-search state
    std::function<void()> ImageDemandee;             // shows the image progress
    std::function<bool()> Interrompre;               // true when the running program's time is spent

    // Requests. They return an error text when the request is refused (not an http or https address
    // with a host, a method outside GET, POST, HEAD, PUT, DELETE, OPTIONS and PATCH), else empty.
    QString mrt_RequeteListe(const QString& methode, const QString& url);
    QString mrt_RequetePageSuivanteListe(const QString& methode, const QString& url, const QString& page);
    QString mrt_RequeteDetail(const QString& methode, const QString& url);
    QString mrt_RequeteDetailSuite(const QString& methode, const QString& url, const QString& parametre);
    QString mrt_RequeteImage(const QString& methode, const QString& url);
    // Headers; an error text when the name is no HTTP token, the value holds a control character or
    // the header is the connection's own (Host, Content-Length, Transfer-Encoding, Connection).
    QString mrt_HeaderListe(const QString& nom, const QString& valeur);
    QString mrt_HeaderDetail(const QString& nom, const QString& valeur);

    void mrt_MemoriseTitre(const QString& id, const QString& titre);
    QString mrt_DernierTitre() const;
    void mrt_MemoriseDernierTitre(const QString& titre);
    QString mrt_MotsCles() const { return motsCles; }
    QString mrt_ParametreDetail() const { return paramDetail; }
    void mrt_AfficheMessage(const QString& message);
    static QString mrt_EncodeURL(const QString& texte);
    static QString mrt_SansAccent(const QString& texte);
    void mrt_EncodagePage(const QString& nom) { Encodage = nom; }

    qint64 mrt_NombreLignes() const { return lignes.size(); }
    QString mrt_ValeurLigne(qint64 ligne);
    qint64 mrt_Recherche(const QString& texte, qint64 debut, bool exact);
    qint64 mrt_Recherche(const QString& texte, qint64 debut, qint64 fin, bool exact);
    qint64 mrt_Recherche(const QString& texte, qint64 debut, const QString& texteFin, bool exact);
    void mrt_MemoriseValeur(const QString& champ, const QString& valeur);
    QString mrt_Valeur(const QString& nom);

    // The page text cut into lines appended to `lignes`: text and tags alternate (see the .cpp). False,
    // and `lignes` as it was, when the lines held would pass kLignesMax lines or kPoidsLignesMax bytes.
    bool DecodePageHTML(const QString& texte);
    // Reads a reply body in `Encodage`, decodes its entities and cuts it into lines; false as
    // DecodePageHTML.
    bool LirePage(const QByteArray& corps);
    // The page lines held at once, those of earlier pages included: a real page gives some hundred
    // thousand lines; a reply cut at every character would give tens of millions.
    static constexpr qint64 kLignesMax = 1000000;
    static constexpr qint64 kPoidsLignesMax = 128 * 1024 * 1024; // as Poids counts them

    // The bytes the context keeps for the programs (titles, headers, stored values, properties,
    // debug messages, requests under way); the page lines, which come from the replies, are not
    // counted: they have caps of their own (kLignesMax, kPoidsLignesMax).
    qint64 Retenus() const;
    // About what a text costs once kept.
    static qint64 Poids(const QString& texte) { return 2 * texte.size() + 32; }
    static qint64 Poids(const QByteArray& octets) { return octets.size() + 32; }

    // The titles a search lists: a page gives some tens; a script that lists without end stops there.
    static constexpr qsizetype kTitresMax = 10000;
    // The most minutes a stored runtime holds, as the import reads one.
    static constexpr qint64 kMinutesMax = 9998;
    static constexpr int kMessagesDebug = 100;
    static constexpr int kLongueurDebug = 500;
    static constexpr int kLongueurMessage = int(Commun::kMessageCourtCaracteres);
    // A text that a box or a status line shows, cut to kLongueurMessage characters and "…": a box, or a
    // line that measures its text, lays the whole of it out, and a huge one freezes the window.
    static QString MessageCourt(const QString& texte) { return Commun::MessageCourt(texte); }

private:
    QString requete(GenreRequete genre, const QString& methode, const QString& url);
    void debugMsg(const QString& message);
    qint64 balayer(const QString& texte, qint64 debut, qint64 fin, bool exact) const;
    // True when a search may start at line `debut`; otherwise the debug message says why.
    bool debutDansLaPage(qint64 debut);
};

// "Number the page text starts with", as mrt_RequetePageSuivanteListe reads it: 3 for "3", 2 for
// "2.9", 0 for "abc".
qint64 NombreEnTete(const QString& texte);
