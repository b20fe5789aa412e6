#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Names and addresses that the About window and the splash window show.
struct IdentiteProjet {
    // Who made the program; empty: the program's own names, in the interface's language.
    QString auteur;
    QString coConcepteur;
    QString testeurs;
    QString auteurLogo;
    QString annees = QStringLiteral("2026");
    QString courriel = QStringLiteral("contact@marovinta.org");
    // The maker's web sites, English and French; the donation pages hang from them.
    QUrl siteAnglais = QUrl(QStringLiteral("https://www.marovinta.org"));
    QUrl siteFrancais = QUrl(QStringLiteral("https://fr.marovinta.org"));
    QUrl siteBootstrap = QUrl(QStringLiteral("https://getbootstrap.com/"));
    QUrl siteGlyphicons = QUrl(QStringLiteral("https://glyphicons.com/"));
    // The global preference whose http or https address replaces both of the maker's sites.
    static inline const QString kCleSite = QStringLiteral("internet/adresse_site");

    // The names as the credits and the copyright line give them.
    QString Auteur() const;
    QString CoConcepteur() const;
    QString Testeurs() const;
    QString AuteurLogo() const;
    // "© 2026 - The Marovinta developers"
    QString LigneCopyright() const;
    QUrl AdresseCourriel() const;
    // The maker's forum page (French site) and support page (English site).
    QUrl PageForum() const;
    QUrl PageSupport() const;
    // The donation page for the interface language ("English": the English site, otherwise French).
    QUrl PageDon(const QString& langueInterface) const;
};

// A character range of the credits text (offsets in characters).
struct PlageTexte {
    qsizetype debut = 0;
    qsizetype longueur = 0;
};

// The credits text with its headings and its two links.
struct Credits {
    QString texte;
    QList<PlageTexte> titres;      // bold, link blue
    qint64 beginURLBootstrap = -1; // -1: the link word does not occur
    qint64 endURLBootstrap = -1;
    qint64 beginURLGlyphish = -1;
    qint64 endURLGlyphish = -1;

    static Credits Construire(const IdentiteProjet& identite);

    enum class Lien { Aucun, Bootstrap, Glyphicons };
    // The link under a character offset; both ends of a link count.
    Lien LienA(qint64 offset) const;
};

// The licence agreement: the English one when the interface language is "English", otherwise French.
// Lines are separated by carriage returns.
QString TexteLicence(const QString& langueInterface);
