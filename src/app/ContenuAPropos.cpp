#include "app/ContenuAPropos.h"

#include "app/lsAbout.h"
#include "core/lsCommuns.h"

namespace {

// One character per line end, which counts in every position searched for below.
const QChar CR(13);

// Finds the first match whatever its case; a start of -1 means that the word is absent.
PlageTexte chercher(const QString& texte, const QString& mot) {
    const qsizetype i = texte.indexOf(mot, 0, Qt::CaseInsensitive);
    return i < 0 ? PlageTexte{-1, 0} : PlageTexte{i, mot.size()};
}

// Each line gets its CR, the last one included, and an empty string makes a blank line: "A", "",
// "B" gives five characters, A CR CR B CR.
QString joindre(const QStringList& lignes) {
    QString texte;
    for (const QString& l : lignes)
        texte += l + CR;
    return texte;
}

} // namespace

// The default is looked up at each call and the field itself stays empty. The next three getters
// work the same way, so callers should use them rather than the fields.
QString IdentiteProjet::Auteur() const {
    return auteur.isEmpty() ? lsAbout::kDeveloppeurs() : auteur;
}

QString IdentiteProjet::CoConcepteur() const {
    return coConcepteur.isEmpty() ? lsAbout::kEquipeConception() : coConcepteur;
}

QString IdentiteProjet::Testeurs() const {
    return testeurs.isEmpty() ? lsAbout::kCommunaute() : testeurs;
}

QString IdentiteProjet::AuteurLogo() const {
    return auteurLogo.isEmpty() ? lsAbout::kEquipeConception() : auteurLogo;
}

// Goes through Auteur(), so the line still names someone when the field is empty.
QString IdentiteProjet::LigneCopyright() const {
    return QStringLiteral("© ") + annees + QStringLiteral(" - ") + Auteur();
}

QUrl IdentiteProjet::AdresseCourriel() const {
    return QUrl(QStringLiteral("mailto:") + courriel);
}

// Only "English", in any case, leads to the English site; any other value, even an empty one,
// leads to the French one. Site and path are chosen by the same test and must stay paired.
QUrl IdentiteProjet::PageDon(const QString& langueInterface) const {
    const bool anglais = langueInterface.compare(QStringLiteral("English"), Qt::CaseInsensitive) == 0;
    QUrl page = anglais ? siteAnglais : siteFrancais;
    // setPath replaces the whole path of the copy, so a path already in the site address is
    // dropped and the member is unchanged.
    page.setPath(anglais ? QStringLiteral("/make-a-donation/") : QStringLiteral("/faire-un-don/"));
    return page;
}

// Always on the French site, whatever the interface language.
QUrl IdentiteProjet::PageForum() const {
    QUrl page = siteFrancais;
    page.setPath(QStringLiteral("/forum/"));
    return page;
}

// Always on the English site, whatever the interface language.
QUrl IdentiteProjet::PageSupport() const {
    QUrl page = siteAnglais;
    page.setPath(QStringLiteral("/support/"));
    return page;
}

// The text must be complete before any search, since a change made afterwards would shift the
// stored positions.
Credits Credits::Construire(const IdentiteProjet& id) {
    Credits c;
    c.texte =
        joindre({lsAbout::kConceptionDesign(), id.CoConcepteur() + QStringLiteral(", ") + id.Auteur() + u'.',
                 QString(), lsAbout::kDeveloppement(), id.Auteur() + u'.', QString(), lsAbout::kBetaTests(),
                 id.Testeurs() + u'.', QString(), lsAbout::kLogoEtIcone(), id.AuteurLogo() + u'.', QString(),
                 lsAbout::kLogicielsSousLicence(), lsCommuns::kLicenceTMDb(), lsAbout::kCreditBootstrap()});

    const QString titres[] = {lsAbout::kConceptionDesign(), lsAbout::kDeveloppement(), lsAbout::kBetaTests(),
                              lsAbout::kLogoEtIcone(), lsAbout::kLogicielsSousLicence()};
    // A title that is not found adds no range, so titres can hold fewer entries than this array.
    for (const QString& t : titres) {
        const PlageTexte p = chercher(c.texte, t);
        if (p.debut >= 0)
            c.titres << p;
    }
    const PlageTexte bootstrap = chercher(c.texte, QStringLiteral("bootstrap"));
    if (bootstrap.debut >= 0) {
        c.beginURLBootstrap = bootstrap.debut;
        // 9 is the length of "bootstrap", so the end lies just past the last letter: found at 100,
        // the word covers 100 to 108 and the end is 109.
        c.endURLBootstrap = bootstrap.debut + 9;
    }
    const PlageTexte glyph = chercher(c.texte, QStringLiteral("Glyphicons Halflings"));
    if (glyph.debut >= 0) {
        c.beginURLGlyphish = glyph.debut;
        // 20 is the length of "Glyphicons Halflings", space included; it must change with the
        // searched text.
        c.endURLGlyphish = glyph.debut + 20;
    }
    return c;
}

// Both ends are inclusive, so the offset just after the last letter still belongs to the link:
// with a range of 100 to 109, 109 answers Bootstrap and 110 does not. A negative start rules a
// link out, and Bootstrap is tested first.
Credits::Lien Credits::LienA(qint64 offset) const {
    if (beginURLBootstrap >= 0 && beginURLBootstrap <= offset && offset <= endURLBootstrap)
        return Lien::Bootstrap;
    if (beginURLGlyphish >= 0 && beginURLGlyphish <= offset && offset <= endURLGlyphish)
        return Lien::Glyphicons;
    return Lien::Aucun;
}

// Chooses the language by the same test as PageDon.
QString TexteLicence(const QString& langueInterface) {
    if (langueInterface.compare(QStringLiteral("English"), Qt::CaseInsensitive) == 0) {
        return joindre({
            QStringLiteral("ENGLISH"),
            QString(),
            QStringLiteral("SOFTWARE LICENSE AGREEMENT"),
            QString(),
            QStringLiteral(
                "PLEASE READ THIS AGREEMENT CAREFULLY BEFORE USING MAROVINTA. BY USING THE PROGRAM, "
                "YOU ACCEPT ALL THE TERMS OF THIS AGREEMENT."),
            QString(),
            QStringLiteral("1. Marovinta is free of charge (freeware)."),
            QString(),
            QStringLiteral(
                "2. You use Marovinta at your own risk. The whole risk as to its quality, performance "
                "and accuracy lies with you."),
            QString(),
            QStringLiteral(
                "3. Marovinta is supplied \"as is\", with all its defects and without warranty of any "
                "kind, express or implied."),
            QString(),
            QStringLiteral(
                "4. In no event shall the author be liable for any incidental, consequential or other "
                "indirect damages, such as lost revenue or lost data, arising from the use of "
                "Marovinta."),
            QString(),
            QStringLiteral(
                "5. Marovinta comes without any data. The author is not responsible for the data you "
                "enter into it or publish with its help. Data taken from web sites, with the help of "
                "Marovinta or not, may be subject to intellectual-property rights and usage "
                "restrictions, which you alone must respect."),
        });
    }
    // French is the fallback for every value other than "English".
    return joindre({
        QStringLiteral("FRANÇAIS"),
        QString(),
        QStringLiteral("CONTRAT DE LICENCE DU LOGICIEL MAROVINTA"),
        QString(),
        QStringLiteral(
            "LISEZ ATTENTIVEMENT CE CONTRAT AVANT D'UTILISER MAROVINTA. EN UTILISANT LE LOGICIEL, VOUS "
            "EN ACCEPTEZ TOUTES LES CONDITIONS."),
        QString(),
        QStringLiteral("1. Marovinta est gratuit (freeware)."),
        QString(),
        QStringLiteral(
            "2. Vous utilisez Marovinta à vos propres risques. Vous assumez l'entier risque quant à sa "
            "qualité, ses performances et son exactitude."),
        QString(),
        QStringLiteral(
            "3. Marovinta est fourni en l'état, avec tous ses défauts et sans garantie d'aucune sorte, "
            "expresse ou implicite."),
        QString(),
        QStringLiteral("4. L'auteur ne pourra en aucun cas être tenu responsable des dommages accessoires, "
                       "consécutifs ou indirects, tels qu'une perte de revenus ou de données, résultant de "
                       "l'utilisation de Marovinta."),
        QString(),
        QStringLiteral(
            "5. Marovinta est fourni sans aucune donnée. L'auteur n'est pas responsable des données que "
            "vous y saisissez ou que vous publiez avec son aide. Les données reprises de sites web, avec "
            "l'aide de Marovinta ou non, peuvent être soumises à des droits de propriété intellectuelle "
            "et à des restrictions d'usage, que vous seul devez respecter."),
    });
}
