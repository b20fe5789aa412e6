#include "import/ValeursImport.h"

#include "import/PrixImport.h"
#include "import/TextesImport.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace ValeursImport {

namespace {

bool Chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool Chiffres(QStringView t) {
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!Chiffre(c))
            return false;
    return true;
}

// The number of at most 9 digits `t` holds (Chiffres(t)).
int Entier(QStringView t) {
    int n = 0;
    for (const QChar c : t)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

// The digits at `i` (moving `i` past them), at most `max` of them; empty when there are none or more.
QStringView LireChiffres(QStringView t, qsizetype& i, qsizetype max) {
    const qsizetype debut = i;
    while (i < t.size() && Chiffre(t[i]))
        ++i;
    if (i - debut > max)
        return {};
    return t.mid(debut, i - debut);
}

void SauterBlancs(QStringView t, qsizetype& i) {
    while (i < t.size() && t[i].isSpace())
        ++i;
}

// The word of letters at `i` in lower case, `i` moved past it.
QString LireMot(QStringView t, qsizetype& i) {
    const qsizetype debut = i;
    while (i < t.size() && t[i].isLetter())
        ++i;
    return t.mid(debut, i - debut).toString().toLower();
}

bool UniteMinutes(const QString& mot) {
    return mot == u"m" || mot == u"mn" || mot == u"min" || mot == u"mins" || mot == u"minute" ||
           mot == u"minutes";
}

bool UniteHeures(const QString& mot) {
    return mot == u"h" || mot == u"hr" || mot == u"hrs" || mot == u"hour" || mot == u"hours" ||
           mot == u"heure" || mot == u"heures";
}

// The three digit pieces of `t` separated by `separateur`, and what follows the third.
bool Decouper(QStringView t, QChar separateur, QStringView (&morceaux)[3], QStringView& reste) {
    qsizetype i = 0;
    for (int k = 0; k < 3; ++k) {
        morceaux[k] = LireChiffres(t, i, 4);
        if (morceaux[k].isEmpty())
            return false;
        if (k < 2) {
            if (i >= t.size() || t[i] != separateur)
                return false;
            ++i;
        }
    }
    reste = t.mid(i);
    return true;
}

// A time after a stored date: " HH:MM" or " HH:MM:SS", two digits a piece. Read by hand: a date saved
// by the editor has one, and a parse by format costs microseconds a value.
bool HeureStockee(QStringView reste) {
    if ((reste.size() != 6 && reste.size() != 9) || reste[0] != u' ')
        return false;
    for (qsizetype i = 1, max = 24; i < reste.size(); i += 3, max = 60) {
        if (i > 1 && reste[i - 1] != u':')
            return false;
        if (!Chiffre(reste[i]) || !Chiffre(reste[i + 1]) || Entier(reste.sliced(i, 2)) >= max)
            return false;
    }
    return true;
}

// A date read from `t` (trimmed), `exacte` when it is in the stored form already.
struct DateLue {
    QDate date;
    bool exacte = false;
};

DateLue LireDate(QStringView t, const QString& format) {
    QStringView m[3];
    QStringView reste;
    // Year first, with "-": the stored form, whatever the profile's format.
    if (Decouper(t, u'-', m, reste) && m[0].size() == 4 && m[1].size() <= 2 && m[2].size() <= 2) {
        const QDate d(Entier(m[0]), Entier(m[1]), Entier(m[2]));
        if (!d.isValid() || !(reste.isEmpty() || HeureStockee(reste)))
            return {};
        return {d, m[1].size() == 2 && m[2].size() == 2};
    }
    // The profile's own format, by the program's rule for typed dates. A spreadsheet writes the dates it
    // knows in the short form of its locale: a year of two digits is one of 1950 to 2049.
    const bool jourDabord = format.compare(u"JJ/MM/AAAA", Qt::CaseInsensitive) == 0;
    const bool moisDabord = format.compare(u"MM/JJ/AAAA", Qt::CaseInsensitive) == 0;
    if (!(jourDabord || moisDabord) || !Decouper(t, u'/', m, reste) || !reste.isEmpty() || m[0].size() > 2 ||
        m[1].size() > 2 || (m[2].size() != 4 && m[2].size() != 2))
        return {};
    int annee = Entier(m[2]);
    if (m[2].size() == 2)
        annee += annee < 50 ? 2000 : 1900;
    const QString texte = m[0] + u'/' + m[1] + u'/' + QString::number(annee);
    if (!Commun::ControleDate(texte, format))
        return {};
    const int jour = Entier(m[jourDabord ? 0 : 1]);
    const int mois = Entier(m[jourDabord ? 1 : 0]);
    return {QDate(annee, mois, jour), false};
}

bool SansDate(QStringView t) {
    return t.size() >= 10 && t[0] == u'0' && t[1] == u'0' &&
           (t.startsWith(u"0000-00-00") || t.startsWith(u"00/00/0000"));
}

// A date in the stored form, "AAAA-MM-JJ" and nothing else: most dates of the program's own files.
bool DateStockee(QStringView t) {
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!Chiffre(t[i]))
            return false;
    return QDate::isValid(Entier(t.first(4)), Entier(t.sliced(5, 2)), Entier(t.sliced(8, 2)));
}

// `t` is `texte` trimmed: the same text when it has the same size.
Verdict LireDate(QStringView texte, QStringView t, const Formes& formes, QString& forme) {
    const bool entier = t.size() == texte.size();
    if (entier && DateStockee(t))
        return Verdict::Tel;
    if (SansDate(t)) {
        // The stored empty date, as it is when nothing but a time follows it.
        if (entier && (t.size() == 10 || HeureStockee(t.mid(10))) && t[2] == u'0')
            return Verdict::Tel;
        forme = QStringLiteral("0000-00-00");
        return Verdict::Lu;
    }
    const DateLue d = LireDate(t, formes.formatDate);
    if (!d.date.isValid()) {
        forme = QStringLiteral("0000-00-00");
        return Verdict::Illisible;
    }
    if (d.exacte && entier)
        return Verdict::Tel;
    forme = d.date.toString(u"yyyy-MM-dd");
    return Verdict::Lu;
}

// A number written with one "." or "," between digits, or digits alone.
bool Decimal(QStringView t, double& valeur) {
    qsizetype i = 0;
    const QStringView entier = LireChiffres(t, i, 9);
    if (entier.isEmpty())
        return false;
    double v = Entier(entier);
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        const QStringView fraction = LireChiffres(t, i, 9);
        if (fraction.isEmpty())
            return false;
        v += Entier(fraction) / std::pow(10.0, double(fraction.size()));
    }
    if (i != t.size())
        return false;
    valeur = v;
    return true;
}

Verdict LireNote(QStringView t) {
    // "8/10" says the same as "8".
    if (t.size() > 3 && t.back() == u'0' && t.endsWith(u"/10"))
        t = t.chopped(3).trimmed();
    double v = 0;
    // A fraction is the writer's to cut off, as for a stored rating.
    return Decimal(t, v) && v >= 0 && v <= 10 ? Verdict::Tel : Verdict::Illisible;
}

// The whole number `t` begins with, then the rest: nothing, or a space and words ("2 DVD", "1984
// (remaster)"); a number with zero decimals ("1984.0") too when `zeros`. Empty when it is another text.
QStringView NombrePuisMots(QStringView t, bool zeros) {
    qsizetype i = 0;
    const QStringView n = LireChiffres(t, i, 9);
    if (n.isEmpty())
        return {};
    qsizetype j = i;
    if (zeros && j + 1 < t.size() && t[j] == u'.') {
        ++j;
        while (j < t.size() && t[j] == u'0')
            ++j;
        if (j > i + 1)
            i = j;
    }
    if (i == t.size() || (t[i] == u' ' && !(i + 1 < t.size() && t[i + 1].isDigit())))
        return n;
    return {};
}

// A number of media, which the writer reads from the number it begins with (999 or more is 1).
Verdict LireSupports(QStringView t) {
    if (Chiffres(t) && t.size() <= 3)
        return Verdict::Tel;
    return NombrePuisMots(t, false).isEmpty() ? Verdict::Illisible : Verdict::Tel;
}

Verdict LireAnnee(QStringView t, const Formes& formes, QString& forme) {
    if (Chiffres(t) && t.size() <= 4) {
        const int v = Entier(t);
        return v == 0 || (v > 1800 && v < 2100) ? Verdict::Tel : Verdict::Illisible;
    }
    // A year then words, or with zero decimals: the writer reads the number it begins with.
    if (const QStringView n = NombrePuisMots(t, true); n.size() == 4 && Entier(n) > 1800 && Entier(n) < 2100)
        return Verdict::Tel;
    // A whole date says its year.
    const DateLue d = LireDate(t, formes.formatDate);
    if (d.date.isValid() && d.date.year() > 1800 && d.date.year() < 2100) {
        forme = QString::number(d.date.year());
        return Verdict::Lu;
    }
    return Verdict::Illisible;
}

Verdict LireMinutes(QStringView t, QString& forme) {
    double v = 0;
    if (Decimal(t, v))
        return v < 9999 ? Verdict::Tel : Verdict::Illisible;
    const int minutes = Minutes(t);
    if (minutes < 0 || minutes >= 9999)
        return Verdict::Illisible;
    forme = QString::number(minutes);
    return Verdict::Lu;
}

Verdict LirePrix(QStringView texte, QStringView t, const Formes& formes, QString& forme) {
    double simple = 0;
    if (PrixImport::NombreSimple(t, simple))
        return t.size() == texte.size() ? Verdict::Tel : (forme = t.toString(), Verdict::Lu);
    // A currency sign before or after the amount says nothing more.
    while (!t.isEmpty() && (t.front().category() == QChar::Symbol_Currency || t.front().isSpace()))
        t = t.sliced(1);
    while (!t.isEmpty() && (t.back().category() == QChar::Symbol_Currency || t.back().isSpace()))
        t.chop(1);
    QString stocke = PrixImport::FormeStockee(t.toString(), formes.separateur);
    // The C reading takes any "," for a thousands mark, even after a whole part of 0 ("0,500" as 500):
    // the grouping is read as in a typed amount, and a "," left over is no number.
    if (stocke.contains(u','))
        stocke = Commun::ConversionDecimale(stocke, Commun::UI2SQL, QStringLiteral("."));
    bool ok = PrixImport::NombreSimple(stocke, simple);
    if (!ok && !stocke.contains(u',')) {
        // Many decimals read, but no exponent and no more whole digits than an amount has ("-1e308").
        const double v = QLocale::c().toDouble(stocke, &ok);
        ok = ok && std::isfinite(v) && Commun::DecimalSimple(stocke);
    }
    if (!ok) {
        forme = QString();
        return Verdict::Illisible;
    }
    forme = stocke;
    return Verdict::Lu;
}

Verdict LireOuiNon(QStringView texte, QStringView t, bool sortie, QString& forme) {
    if (texte.size() == 3 && (texte == u"OUI" || texte == u"NON"))
        return Verdict::Tel;
    const auto un = [&](std::initializer_list<const char16_t*> mots) {
        for (const char16_t* mot : mots)
            if (t.compare(QStringView(mot), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (un({u"OUI", u"YES", u"TRUE", u"VRAI", u"1"}) || (sortie && un({u"SORTI"}))) {
        forme = QStringLiteral("OUI");
        return Verdict::Lu;
    }
    if (un({u"NON", u"NO", u"FALSE", u"FAUX", u"0"})) {
        forme = QStringLiteral("NON");
        return Verdict::Lu;
    }
    forme = QString();
    return Verdict::Illisible;
}

// A value shown in a line: on one line, and cut when long.
QString Montre(QStringView texte) {
    constexpr qsizetype kLongueur = 60;
    // Never half of a pair of surrogates.
    const qsizetype coupe =
        texte.size() > kLongueur && texte[kLongueur - 1].isHighSurrogate() ? kLongueur - 1 : kLongueur;
    QString t = texte.left(coupe).toString();
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    if (texte.size() > kLongueur)
        t += QChar(0x2026);
    return t;
}

QString ExempleDate(const QString& format) {
    if (format.compare(u"JJ/MM/AAAA", Qt::CaseInsensitive) == 0)
        return QStringLiteral("31/12/2005");
    if (format.compare(u"MM/JJ/AAAA", Qt::CaseInsensitive) == 0)
        return QStringLiteral("12/31/2005");
    return {};
}

} // namespace

Sorte SorteColonne(QStringView c) {
    if (c == u"Duree")
        return Sorte::Minutes;
    if (c == u"Annee")
        return Sorte::Annee;
    if (c == u"Note")
        return Sorte::Note;
    if (c == u"NombreSupport")
        return Sorte::Supports;
    if (c == u"DateRetour")
        return Sorte::Retour;
    if (c == u"EntreeDate" || c == u"SortieDate" || c == u"DateEmprunt")
        return Sorte::Date;
    if (c == u"EntreePrix" || c == u"SortiePrix")
        return Sorte::Prix;
    if (c == u"FilmVu")
        return Sorte::OuiNon;
    if (c == u"Sortie")
        return Sorte::Sortie;
    return Sorte::Libre;
}

int Minutes(QStringView texte) {
    const QStringView t = texte.trimmed();
    qsizetype i = 0;
    const QStringView tete = LireChiffres(t, i, 5);
    if (tete.isEmpty())
        return -1;
    const int n = Entier(tete);
    // "1:37" and "01:37:00": hours, minutes and seconds.
    if (i < t.size() && t[i] == u':') {
        ++i;
        const QStringView m = LireChiffres(t, i, 2);
        if (m.size() != 2 || Entier(m) > 59)
            return -1;
        int secondes = 0;
        if (i < t.size() && t[i] == u':') {
            ++i;
            const QStringView s = LireChiffres(t, i, 2);
            if (s.size() != 2 || Entier(s) > 59)
                return -1;
            secondes = Entier(s);
        }
        return i == t.size() ? n * 60 + Entier(m) + (secondes >= 30 ? 1 : 0) : -1;
    }
    // Hours may have a fraction: "1.5 h".
    double heures = n;
    const qsizetype avantFraction = i;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        const QStringView f = LireChiffres(t, i, 3);
        if (f.isEmpty())
            return -1;
        heures += Entier(f) / std::pow(10.0, double(f.size()));
    }
    SauterBlancs(t, i);
    const QString mot = LireMot(t, i);
    if (mot.isEmpty() || UniteMinutes(mot)) {
        // Minutes alone, "97" or "97 min", never with a fraction.
        SauterBlancs(t, i);
        return i == t.size() && avantFraction == tete.size() && heures == n ? n : -1;
    }
    if (!UniteHeures(mot))
        return -1;
    // "1h37", "1 h 37 min", "2h".
    int minutes = 0;
    SauterBlancs(t, i);
    if (i < t.size()) {
        const QStringView m = LireChiffres(t, i, 2);
        if (m.isEmpty() || Entier(m) > 59)
            return -1;
        minutes = Entier(m);
        SauterBlancs(t, i);
        const QString unite = LireMot(t, i);
        if (!unite.isEmpty() && !UniteMinutes(unite))
            return -1;
        SauterBlancs(t, i);
        if (i != t.size())
            return -1;
    }
    return int(std::lround(heures * 60)) + minutes;
}

Verdict Lire(Sorte sorte, QStringView texte, const Formes& formes, QString& forme) {
    if (sorte == Sorte::Libre)
        return Verdict::Tel;
    const QStringView t = texte.trimmed();
    if (t.isEmpty()) {
        if (texte.isEmpty())
            return Verdict::Tel;
        forme = QString();
        return Verdict::Lu;
    }
    Verdict v = Verdict::Tel;
    switch (sorte) {
    case Sorte::Libre:
        break;
    case Sorte::Minutes:
        v = LireMinutes(t, forme);
        break;
    case Sorte::Annee:
        v = LireAnnee(t, formes, forme);
        break;
    case Sorte::Note:
        v = LireNote(t);
        break;
    case Sorte::Supports:
        v = LireSupports(t);
        break;
    case Sorte::Date:
    case Sorte::Retour:
        return LireDate(texte, t, formes, forme);
    case Sorte::Prix:
        return LirePrix(texte, t, formes, forme);
    case Sorte::OuiNon:
    case Sorte::Sortie:
        return LireOuiNon(texte, t, sorte == Sorte::Sortie, forme);
    }
    if (v == Verdict::Illisible)
        forme = QString();
    return v;
}

QString Remarque(const QString& lieu, QStringView texte, Sorte sorte, const Formes& formes) {
    QString attendu;
    switch (sorte) {
    case Sorte::Libre:
        return {};
    case Sorte::Minutes:
        attendu = TextesImport::kAttenduDuree();
        break;
    case Sorte::Annee:
        attendu = TextesImport::kAttenduAnnee();
        break;
    case Sorte::Note:
        attendu = TextesImport::kAttenduNote();
        break;
    case Sorte::Supports:
        attendu = TextesImport::kAttenduSupports();
        break;
    case Sorte::Date:
    case Sorte::Retour: {
        const QString exemple = ExempleDate(formes.formatDate);
        attendu = exemple.isEmpty() ? TextesImport::kAttenduDateStockee()
                                    : QString(TextesImport::kAttenduDate()).arg(exemple);
        break;
    }
    case Sorte::Prix:
        attendu = QString(TextesImport::kAttenduPrix()).arg(QStringLiteral("12") + formes.separateur + u"50");
        break;
    case Sorte::OuiNon:
    case Sorte::Sortie:
        attendu = TextesImport::kAttenduOuiNon();
        break;
    }
    // One pass: a "%" in the value stays as it is. An empty return date is a loan still out.
    return QString(sorte == Sorte::Retour ? TextesImport::kRetourIllisible()
                                          : TextesImport::kValeurIllisible())
        .arg(lieu, Montre(texte), attendu);
}

QString Remarques::Reste() const {
    if (nombre_ <= kNombreMax)
        return {};
    return QString(TextesImport::kValeursIllisiblesEnPlus()).arg(nombre_ - kNombreMax);
}

QString LieuCSV(qint64 ligne, qint64 colonne, const QString& nom) {
    return QString(TextesImport::kLieuCSV()).arg(QString::number(ligne), QString::number(colonne), nom);
}

QString LieuFilmXML(qint64 position, const QString& element) {
    return QString(TextesImport::kLieuFilmXML()).arg(QString::number(position), element);
}

QString LieuPretXML(qint64 position, const QString& element) {
    return QString(TextesImport::kLieuPretXML()).arg(QString::number(position), element);
}

QString LieuFichier(const QString& fichier, const QString& element) {
    return QString(TextesImport::kLieuFichier()).arg(fichier, element);
}

} // namespace ValeursImport
