/*
 * Carries out what a script asks of its environment: it checks and sends requests, cuts received
 * pages into lines, searches those lines and stores titles and film fields. A request passes
 * through requete, which returns a refusal text or hands the request to the Envoi callback; an
 * empty text means nothing was refused. A received body goes through LirePage and DecodePageHTML
 * into lignes, which mrt_Recherche and mrt_ValeurLigne read with line numbers starting at 1.
 * Headers must be set before the request they are meant for, because requete copies the list as it
 * stands. Bad indexes and unknown fields do not stop the script: they leave a line in debug and
 * give back an empty text or -1.
 */
#include "scripts/EnvListe.h"

#include "core/AdresseWeb.h"
#include "core/Commun.h"
#include "core/SautsDeLigne.h"
#include "db/mrtDBRecord.h"
#include "import/ValeursImport.h"
#include "scripts/TexteRecherche.h"
#include "scripts/lsScripts.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

// Looks for both CR and LF, since either one alone could end a line in the text of a request.
bool SansSautDeLigne(const QString& texte) {
    return !texte.contains(u'\r') && !texte.contains(u'\n');
}

// Why a request method cannot be sent; empty when it can (then `methode` is in upper case).
QString RefusMethode(QString& methode) {
    // Comes first because the refused method is quoted in the message, which must itself fit on
    // one line; the later refusal can quote the method as it is.
    if (!SansSautDeLigne(methode))
        return Commun::LibelleDynamique(lsScripts::kMethodeRefusee(), Commun::SurUneLigne(methode));
    if (methode.isEmpty())
        return lsScripts::kMethodeVide();
    static const QStringList permises{
        QStringLiteral("GET"),    QStringLiteral("POST"),    QStringLiteral("HEAD"), QStringLiteral("PUT"),
        QStringLiteral("DELETE"), QStringLiteral("OPTIONS"), QStringLiteral("PATCH")};
    // The comparison is made in upper case, so "post" is accepted and sent as "POST".
    const QString majuscules = methode.toUpper();
    if (!permises.contains(majuscules))
        return Commun::LibelleDynamique(lsScripts::kMethodeRefusee(), methode);
    // Written back on success alone: after a refusal the caller's text is unchanged.
    methode = majuscules;
    return {};
}

// Why a header cannot be set; empty when it can. Names are HTTP tokens, values hold no control
// character, and the connection's own headers are the program's.
QString RefusEntete(const QString& nom, const QString& valeur) {
    // This refusal does not quote the name, which may be the part holding the line break; the
    // later ones can.
    if (!SansSautDeLigne(nom) || !SansSautDeLigne(valeur))
        return lsScripts::kEnteteRefusee();
    static const QString signes = QStringLiteral("!#$%&'*+-.^_`|~");
    // An empty name is tested apart, because all_of is true on an empty range. Letters and digits
    // are compared as ASCII ranges, so an accented letter is refused where isLetter would let it
    // through.
    const bool jeton = !nom.isEmpty() && std::all_of(nom.cbegin(), nom.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               signes.contains(c);
    });
    if (!jeton)
        return Commun::LibelleDynamique(lsScripts::kNomEnteteRefuse(), nom);
    // C0, DEL and C1 (U+0080 to U+009F).
    if (std::any_of(valeur.cbegin(), valeur.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return lsScripts::kValeurEnteteRefusee();
    // Header names ignore case, so "host" and "HOST" are refused like "Host".
    for (const char* reserve : {"Host", "Content-Length", "Transfer-Encoding", "Connection"})
        if (nom.compare(QLatin1String(reserve), Qt::CaseInsensitive) == 0)
            return Commun::LibelleDynamique(lsScripts::kEnteteReservee(), nom);
    return {};
}

// Turns a count or an index into the text that LibelleDynamique puts into a message.
QString Entier(qint64 n) {
    return QString::number(n);
}

// Script field name and record column, in the order names are matched.
struct Champ {
    const char* nom;
    const char* colonne;
};
// The two names differ where the script's name is not the column's: "Sous-Titres" goes to
// SousTitres and "BandeAnnonce" to BAChemin. Retenus also walks this table to weigh the record, so
// a field added here is counted there as well.
constexpr std::array<Champ, 16> kChamps{{{"TitreVF", "TitreVF"},
                                         {"TitreVO", "TitreVO"},
                                         {"Edition", "Edition"},
                                         {"Pays", "Pays"},
                                         {"Genre", "Genre"},
                                         {"Annee", "Annee"},
                                         {"Duree", "Duree"},
                                         {"Acteurs", "Acteurs"},
                                         {"Realisateurs", "Realisateurs"},
                                         {"Synopsis", "Synopsis"},
                                         {"Bonus", "Bonus"},
                                         {"Langues", "Langues"},
                                         {"Sous-Titres", "SousTitres"},
                                         {"Audio", "Audio"},
                                         {"Commentaires", "Commentaires"},
                                         {"BandeAnnonce", "BAChemin"}}};

// Finds the record column of a script field in any case, so "titrevf" gives TitreVF. Callers take
// an empty result to mean an unknown field, so no entry may have an empty column.
QString Colonne(const QString& nom) {
    for (const Champ& c : kChamps) {
        if (nom.compare(QLatin1String(c.nom), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.colonne);
    }
    return {};
}

// Keeps one entry per header name: setting "user-agent" after "User-Agent" replaces the value in
// place and keeps the first spelling and position.
void Poser(QList<QPair<QByteArray, QByteArray>>& entetes, const QString& nom, const QString& valeur) {
    const QByteArray n = nom.toUtf8();
    for (auto& e : entetes) {
        if (e.first.compare(n, Qt::CaseInsensitive) == 0) {
            e.second = valeur.toUtf8();
            return;
        }
    }
    entetes.append({n, valeur.toUtf8()});
}

// A unit of a text as a case-insensitive search of Qt compares it: folded on its own, a low surrogate
// with the high one before it as one code point.
char32_t Plie(QStringView texte, qsizetype i) {
    char32_t c = texte[i].unicode();
    // Case pairs outside the basic plane differ in the low surrogate, which has no case by itself.
    // U+10400 is D801 DC00 and folds to U+10428, D801 DC28: joined with its high surrogate, the
    // low unit compares equal in both cases.
    if (QChar::isLowSurrogate(c) && i > 0 && texte[i - 1].isHighSurrogate())
        c = QChar::surrogateToUcs4(texte[i - 1], texte[i]);
    return QChar::toCaseFolded(c);
}

// A text looked for in lines in any case, as QString::contains(Qt::CaseInsensitive) finds it, but in time
// linear in the line whatever the text (Qt's search may cost the line's length times the text's):
// Knuth-Morris-Pratt over the folded units.
class RechercheSansCasse {
public:
    // Keeps a view and not a copy, so the text searched for must outlive this object.
    explicit RechercheSansCasse(QStringView motif) : motif_(motif) {}

    enum Resultat { Absent, Trouve, Interrompu };
    // `interrompre` is looked at every kPas units of the line.
    Resultat Dans(QStringView ligne, const std::function<bool()>& interrompre) {
        // An empty text is found in any line, even an empty one. It must leave here, since the
        // loop below reads unit 0 of the text.
        const qsizetype m = motif_.size();
        if (m == 0)
            return Trouve;
        // Folding maps one unit to one unit, so a shorter line cannot hold the text; the table is
        // not built for it.
        if (ligne.size() < m)
            return Absent;
        // The table's places take 32 bits, as the engine counts the copies of an operation; no program
        // under its memory cap hands a longer text.
        if (m > std::numeric_limits<qint32>::max())
            return ligne.contains(motif_, Qt::CaseInsensitive) ? Trouve : Absent;
        preparer();
        qsizetype j = 0;
        for (qsizetype i = 0; i < ligne.size(); ++i) {
            // True first at i = 65535, so a line shorter than 64 K units is read without a look at
            // `interrompre`; balayer covers a long run of short lines with its own check.
            if (i % kPas == kPas - 1 && interrompre && interrompre())
                return Interrompu;
            const char32_t c = Plie(ligne, i);
            // On a mismatch the line is not read again: j falls back to the longest start of the
            // text that still ends here. Looking for "abac" in "ababac", the second "b" fails
            // against "c" with j = 3; bords_[2] is 1, "b" then matches at place 1, and the search
            // goes on to the final "c".
            while (j > 0 && c != Plie(motif_, j))
                j = bords_[std::size_t(j - 1)];
            if (c == Plie(motif_, j))
                ++j;
            if (j == m)
                return Trouve;
        }
        return Absent;
    }

private:
    static constexpr qsizetype kPas = 64 * 1024;

    // The longest proper border of each start of the text, made at the first line long enough to hold it.
    void preparer() {
        // The text does not change during the object's life, so one table serves all the lines.
        // Dans has already dealt with the empty text, so a filled table is never empty.
        if (!bords_.empty())
            return;
        bords_.assign(std::size_t(motif_.size()), 0);
        qint32 k = 0;
        // Starts at 1 because a border must be shorter than the start it belongs to. For "abac"
        // the table is 0, 0, 1, 0: "aba" begins and ends with "a", while "abac" has no border.
        for (qsizetype i = 1; i < motif_.size(); ++i) {
            const char32_t c = Plie(motif_, i);
            while (k > 0 && c != Plie(motif_, k))
                k = bords_[std::size_t(k - 1)];
            if (c == Plie(motif_, k))
                ++k;
            bords_[std::size_t(i)] = k;
        }
    }

    QStringView motif_;
    std::vector<qint32> bords_;
};

// A page's runtime in minutes, or -1: as an import reads it, but "89:30" (ten or more before the colon) is
// minutes and seconds, and the full stop of a shortened unit ("1 hr. 29 min.") is left out.
int MinutesDeLaPage(const QString& texte) {
    // Drops a full stop that follows a letter, which leaves the one in "1.5" alone.
    static const QRegularExpression point(QStringLiteral("(?<=\\p{L})\\."));
    static const QRegularExpression minutesSecondes(QStringLiteral("^(\\d{2,4}):[0-5]\\d$"));
    const QString t = QString(texte).remove(point).trimmed();
    // "89:30" gives 89. "1:29" has one digit before the colon and "09:30" comes to 9, so both go
    // on to the import's reading.
    if (const QRegularExpressionMatch m = minutesSecondes.match(t);
        m.hasMatch() && m.captured(1).toInt() >= 10)
        return m.captured(1).toInt();
    return ValeursImport::Minutes(t);
}

} // namespace

// Reads the whole number a text begins with, after blanks and an optional sign: "12 min" gives 12,
// "-5x" gives -5, and a text that begins with no digit gives 0.
qint64 NombreEnTete(const QString& texte) {
    qint64 n = 0;
    int i = 0;
    const QString t = texte.trimmed();
    bool negatif = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        negatif = t.at(i) == u'-';
        ++i;
    }
    for (; i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9'; ++i) {
        // Digits stop counting once n has twelve of them, so the product cannot overflow:
        // "1234567890123" gives 123456789012. The loop still steps over the remaining digits.
        if (n < 100000000000LL)
            n = n * 10 + (t.at(i).unicode() - u'0');
    }
    return negatif ? -n : n;
}

// The common path of all requests. The address is judged before the method, so when both are bad
// the script gets the refusal about the address.
QString EnvListe::requete(GenreRequete genre, const QString& methode, const QString& url) {
    // Read as a browser reads a typed address: what may not stand plain is percent-encoded.
    const QUrl adresse(url.trimmed(), QUrl::TolerantMode);
    // Limits scripts to web addresses: a "file:" address, or one typed without a scheme, stops
    // here.
    const QString schema = adresse.scheme();
    if (schema.compare(u"http", Qt::CaseInsensitive) != 0 &&
        schema.compare(u"https", Qt::CaseInsensitive) != 0)
        return Commun::LibelleDynamique(lsScripts::kAdresseRefusee(), url);
    if (!adresse.isValid())
        return Commun::LibelleDynamique(lsScripts::kAdresseIllisible(), url);
    if (adresse.host().isEmpty())
        return Commun::LibelleDynamique(lsScripts::kAdresseSansHote(), url);
    // Works on a copy, because RefusMethode puts the accepted method in upper case.
    QString verbe = methode;
    if (const QString refus = RefusMethode(verbe); !refus.isEmpty())
        return refus;
    RequeteScript r;
    r.genre = genre;
    r.methode = verbe;
    r.url = adresse;
    // List and detail requests each carry their own headers; a picture request leaves with none of
    // those the script has set.
    if (genre == GenreRequete::Liste)
        r.entetes = entetesListe;
    else if (genre == GenreRequete::Detail)
        r.entetes = entetesDetail;
    return Envoi ? Envoi(r) : QString();
}

QString EnvListe::mrt_RequeteListe(const QString& methode, const QString& url) {
    return requete(GenreRequete::Liste, methode, url);
}

QString EnvListe::mrt_RequetePageSuivanteListe(const QString& methode, const QString& url,
                                               const QString& page) {
    // Set before the request goes out, so the page number is already in place while Envoi runs.
    numeroPage = NombreEnTete(page);
    if (RechercheListeEnCours)
        RechercheListeEnCours(true);
    // DecodePageHTML appends to lignes, so the next page would otherwise follow the old one and
    // its line numbers would not start at 1. This happens before the address is checked: a refused
    // request also leaves no lines.
    lignes.clear();
    return requete(GenreRequete::Liste, methode, url);
}

QString EnvListe::mrt_RequeteDetail(const QString& methode, const QString& url) {
    // Removes the parameter of an earlier follow-up page, so that it is not taken as belonging to
    // this request.
    paramDetail.clear();
    return requete(GenreRequete::Detail, methode, url);
}

QString EnvListe::mrt_RequeteDetailSuite(const QString& methode, const QString& url,
                                         const QString& parametre) {
    paramDetail = parametre;
    lignes.clear();
    return requete(GenreRequete::Detail, methode, url);
}

QString EnvListe::mrt_RequeteImage(const QString& methode, const QString& url) {
    // A request refused here is never sent: no picture is on its way for it.
    const QString refus = requete(GenreRequete::Image, methode, url);
    if (refus.isEmpty() && ImageDemandee)
        ImageDemandee();
    return refus;
}

QString EnvListe::mrt_HeaderListe(const QString& nom, const QString& valeur) {
    if (const QString refus = RefusEntete(nom, valeur); !refus.isEmpty())
        return refus;
    Poser(entetesListe, nom, valeur);
    return {};
}

QString EnvListe::mrt_HeaderDetail(const QString& nom, const QString& valeur) {
    if (const QString refus = RefusEntete(nom, valeur); !refus.isEmpty())
        return refus;
    Poser(entetesDetail, nom, valeur);
    return {};
}

void EnvListe::mrt_MemoriseTitre(const QString& id, const QString& titre) {
    // Caps the memory a script can fill by adding titles in a loop. The flag makes a run of
    // refused titles log one message, where one each would push the others out of debug; it drops
    // when a title is accepted again, so a later overflow is reported too.
    if (titres.size() >= kTitresMax) {
        if (!titresLaisses)
            debugMsg(
                QStringLiteral("mrt_MemoriseTitre - ") +
                Commun::LibelleDynamique(QStringLiteral("More than %1 titles: the later ones are left out"),
                                         Entier(kTitresMax)));
        titresLaisses = true;
        return;
    }
    titresLaisses = false;
    titres.append({id, titre});
}

QString EnvListe::mrt_DernierTitre() const {
    return titres.isEmpty() ? QString() : titres.last().titre;
}

// Changes the title and keeps its id; with no title stored it does nothing.
void EnvListe::mrt_MemoriseDernierTitre(const QString& titre) {
    if (!titres.isEmpty())
        titres.last().titre = titre;
}

void EnvListe::mrt_AfficheMessage(const QString& message) {
    if (Message)
        Message(MessageCourt(message));
}

void EnvListe::debugMsg(const QString& message) {
    // The oldest message makes room for the new one and each is cut to kLongueurDebug, so a script
    // that logs without end holds a bounded amount of text.
    if (debug.size() >= kMessagesDebug)
        debug.removeFirst();
    debug.append(message.left(kLongueurDebug));
}

// Adds up the weight of what the script has made the environment keep. The sum is made afresh at
// each call, so the methods that change these values have no counter to update. The page's lines
// are not in it: DecodePageHTML bounds them by itself.
qint64 EnvListe::Retenus() const {
    qint64 n = octetsRequetes;
    for (const TitreTrouve& t : titres)
        n += Poids(t.id) + Poids(t.titre);
    for (const auto* entetes : {&entetesListe, &entetesDetail}) {
        for (const auto& [nom, valeur] : *entetes)
            n += Poids(nom) + Poids(valeur);
    }
    for (const QString& m : debug)
        n += Poids(m);
    if (record) {
        for (const Champ& c : kChamps)
            n += Poids(record->GetValue(QString::fromLatin1(c.colonne)).toString());
    }
    for (const QString* p : {&Encodage, &mrt_IdentifiantDetail, &mrt_Radio, &paramDetail})
        n += Poids(*p);
    return n;
}

QString EnvListe::mrt_EncodeURL(const QString& texte) {
    // The text is encoded as UTF-8, then everything but letters, digits and "-._~" is escaped:
    // "é/a" gives "%C3%A9%2Fa". Encode a value and not a whole address, whose "/" and "?" would be
    // escaped too. The result is plain ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(texte));
}

QString EnvListe::mrt_SansAccent(const QString& texte) {
    return TexteRecherche::RemoveAccents(texte);
}

QString EnvListe::mrt_ValeurLigne(qint64 ligne) {
    // Scripts count lines from 1 while the list counts from 0. On an empty page every index is
    // refused.
    if (ligne < 1 || ligne > lignes.size()) {
        debugMsg(QStringLiteral("mrt_ValeurLigne - ") +
                 Commun::LibelleDynamique(QStringLiteral("Index %1 out of bounds (1-%2)"), Entier(ligne),
                                          Entier(lignes.size())));
        return {};
    }
    return lignes.at(ligne - 1);
}

// Returns the number of the first matching line from debut to fin, both included, or -1. The
// callers must have checked the bounds, as lignes.at is reached without a test. An interrupted
// search gives -1 as well, like a text that is not there.
qint64 EnvListe::balayer(const QString& texte, qint64 debut, qint64 fin, bool exact) const {
    // Made outside the loop so that its table is built once for the whole page.
    RechercheSansCasse recherche(texte);
    for (qint64 n = debut; n <= fin; ++n) {
        // A long page, or a long line, must not outlast the program's run.
        if ((n & 1023) == 0 && Interrompre && Interrompre())
            return -1;
        const QString& ligne = lignes.at(n - 1);
        if (exact) {
            // The whole line must equal the text, case and outer blanks of the line aside: "
            // Genre " matches "genre", while "Genre :" does not.
            if (ligne.trimmed().compare(texte, Qt::CaseInsensitive) == 0)
                return n;
            continue;
        }
        switch (recherche.Dans(ligne, Interrompre)) {
        case RechercheSansCasse::Trouve:
            return n;
        case RechercheSansCasse::Interrompu:
            return -1;
        case RechercheSansCasse::Absent:
            break;
        }
    }
    return -1;
}

bool EnvListe::debutDansLaPage(qint64 debut) {
    const qint64 n = lignes.size();
    if (debut >= 1 && debut <= n)
        return true;
    debugMsg(
        QStringLiteral("mrt_Recherche - ") +
        Commun::LibelleDynamique(QStringLiteral("Index %1 out of bounds (1-%2)"), Entier(debut), Entier(n)));
    return false;
}

qint64 EnvListe::mrt_Recherche(const QString& texte, qint64 debut, bool exact) {
    // A refused start also writes -1 to mrt_IndexRecherche, so the result of an earlier search
    // does not stay there.
    if (!debutDansLaPage(debut))
        return mrt_IndexRecherche = -1;
    return mrt_IndexRecherche = balayer(texte, debut, lignes.size(), exact);
}

qint64 EnvListe::mrt_Recherche(const QString& texte, qint64 debut, qint64 fin, bool exact) {
    const qint64 n = lignes.size();
    QString message;
    // One message is given, for the first test that fails: start, then end, then their order. A
    // single line, with fin equal to debut, is a valid range.
    if (debut < 1 || debut > n)
        message = Commun::LibelleDynamique(QStringLiteral("Start index %1 out of bounds (1-%2)"),
                                           Entier(debut), Entier(n));
    else if (fin < 1 || fin > n)
        message = Commun::LibelleDynamique(QStringLiteral("End index %1 out of bounds (1-%2)"), Entier(fin),
                                           Entier(n));
    else if (fin < debut)
        message = Commun::LibelleDynamique(QStringLiteral("End index (%1) is lower than start index (%2)"),
                                           Entier(fin), Entier(debut));
    if (!message.isEmpty()) {
        debugMsg(QStringLiteral("mrt_Recherche - ") + message);
        return mrt_IndexRecherche = -1;
    }
    return mrt_IndexRecherche = balayer(texte, debut, fin, exact);
}

qint64 EnvListe::mrt_Recherche(const QString& texte, qint64 debut, const QString& texteFin, bool exact) {
    if (!debutDansLaPage(debut))
        return mrt_IndexRecherche = -1;
    // Finds the closing line first, with the same `exact` rule, then searches up to and including
    // it. This inner call writes its own result to mrt_IndexRecherche, which is why both ways out
    // below assign it again.
    const qint64 fin = mrt_Recherche(texteFin, debut, exact);
    if (fin < 0) {
        debugMsg(
            QStringLiteral("mrt_Recherche - ") +
            Commun::LibelleDynamique(QStringLiteral("%1 not found from line %2"), texteFin, Entier(debut)));
        return mrt_IndexRecherche = -1;
    }
    return mrt_IndexRecherche = balayer(texte, debut, fin, exact);
}

void EnvListe::mrt_MemoriseValeur(const QString& champ, const QString& valeur) {
    const QString colonne = Colonne(champ);
    // The name is checked before the record, so a misspelt field is logged even when there is no
    // record to fill.
    if (colonne.isEmpty()) {
        debugMsg(QStringLiteral("mrt_MemoriseValeur - ") +
                 Commun::LibelleDynamique(QStringLiteral("Field '%1' unknown or not managed"), champ));
        return;
    }
    if (!record)
        return;
    if (colonne == QStringLiteral("Duree")) {
        // The minutes a film holds: past them the editor would show another runtime, and save it. A page's
        // "1h29" or "1:29" is read in hours and minutes; otherwise the number the text begins with counts.
        const int lues = MinutesDeLaPage(valeur);
        const qint64 minutes = lues >= 0 ? lues : NombreEnTete(valeur);
        // Applies to both readings: "-5" or a number above kMinutesMax leaves the column as it
        // was.
        if (minutes < 0 || minutes > kMinutesMax) {
            debugMsg(QStringLiteral("mrt_MemoriseValeur - ") +
                     Commun::LibelleDynamique(QStringLiteral("Runtime '%1' is not 0 to %2 minutes"), valeur,
                                              Entier(kMinutesMax)));
            return;
        }
        record->SetValue(colonne, minutes);
    } else {
        record->SetValue(colonne, valeur);
    }
}

QString EnvListe::mrt_Valeur(const QString& nom) {
    const QString colonne = Colonne(nom);
    // Record fields come first, then the script's options. Without a record a known field gives an
    // empty text and no message.
    if (!colonne.isEmpty())
        return record ? record->GetValue(colonne).toString() : QString();
    if (nom.compare(QStringLiteral("InclureRoles"), Qt::CaseInsensitive) == 0)
        return mrt_InclureRoles ? QStringLiteral("OUI") : QStringLiteral("NON");
    if (nom.compare(QStringLiteral("InclureNotes"), Qt::CaseInsensitive) == 0)
        return mrt_InclureNotes ? QStringLiteral("OUI") : QStringLiteral("NON");
    if (nom.compare(QStringLiteral("RadioBouton"), Qt::CaseInsensitive) == 0)
        return mrt_Radio;
    debugMsg(QStringLiteral("mrt_Valeur - ") +
             Commun::LibelleDynamique(QStringLiteral("Field '%1' unknown or not managed"), nom));
    return {};
}

// Text and tags alternate as lines: the text between two tags as it stands, each tag with its angle
// brackets, tabs removed and trimmed. Blank text between tags makes no line, except a lone space. The
// pieces between ">" are walked in place: a list of them would cost as much as the lines.
bool EnvListe::DecodePageHTML(const QString& page) {
    QString texte = page;
    texte.remove(u'\r');
    const qsizetype avant = lignes.size();
    qint64 poids = 0;
    // Lines already held count towards the limit, so several calls cannot add up to more than one
    // page may weigh.
    for (const QString& l : lignes)
        poids += Poids(l);
    const auto ajouter = [&](QString ligne) {
        // Weighed before the move, which leaves `ligne` without its text.
        poids += Poids(ligne);
        lignes.append(std::move(ligne));
        return lignes.size() <= kLignesMax && poids <= kPoidsLignesMax;
    };
    const QStringView vue(texte);
    qsizetype debut = 0;
    while (debut < vue.size()) {
        const qsizetype fin = vue.indexOf(u'>', debut);
        const QStringView p = fin < 0 ? vue.mid(debut) : vue.mid(debut, fin - debut);
        if (p.isEmpty())
            break;
        // A piece is what stands before a ">": for "<b>Titre</b>" the pieces are "<b" and
        // "Titre</b", and the lines are "<b>", "Titre" and "</b>".
        const qsizetype premier = p.indexOf(u'<');
        const QStringView a = premier < 0 ? p : p.left(premier);
        QString b;
        if (premier >= 0) {
            const qsizetype second = p.indexOf(u'<', premier + 1);
            b = (second < 0 ? p.mid(premier + 1) : p.mid(premier + 1, second - premier - 1)).toString();
        }
        bool garde = true;
        // Text before the tag makes two lines, text then tag. With a line feed and indentation
        // before "<i", the other branch trims the whole piece and keeps "<i>" alone.
        if (!a.trimmed().isEmpty() || a == u" ") {
            garde = ajouter(a.toString());
            b.remove(u'\t');
            // The test of garde comes first so that nothing more is added once the text line has
            // passed the limit.
            garde = garde && ajouter(u'<' + b.trimmed() + u'>');
        } else {
            QString ligne = p.toString();
            ligne.remove(u'\t');
            garde = ajouter(ligne.trimmed() + u'>');
        }
        if (!garde) {
            // A page over the limit is refused whole: the lines it added are taken off, the
            // earlier ones stay, and squeeze gives back the spare memory.
            lignes.resize(avant);
            lignes.squeeze();
            return false;
        }
        if (fin < 0)
            break;
        debut = fin + 1;
    }
    return true;
}

// Bytes become text with the encoding named in Encodage, and accents are transformed before the
// cut, so searches see the transformed text. Returns false when the page exceeds the limits on
// lines or weight.
bool EnvListe::LirePage(const QByteArray& corps) {
    const QString texte = TexteRecherche::LocateEncoding(Encodage).Decoder(corps);
    return DecodePageHTML(TexteRecherche::TransformeAccents(texte));
}
