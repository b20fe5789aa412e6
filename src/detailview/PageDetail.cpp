/*
 * Turns a film record, its loans and the display settings into one HTML string for the detail
 * pane, with the stylesheet and the pictures written inline. Film, Placeholder and Illisible each
 * begin with enTete, which leaves the body element open, append their own part and close the
 * document. Values come out of the record as plain text and become HTML in small helpers such as
 * isole, ligne and texteHTML, so what a helper expects, text or HTML, matters when one is reused.
 * Buttons are links whose address holds an action word followed by the film's target. Nothing is
 * stored here between calls: the stylesheet and encoded pictures that are used again are kept by
 * ImagesDetail.
 */
#include "detailview/PageDetail.h"

#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/SautsDeLigne.h"
#include "core/TexteCourt.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "core/lsPrincipal.h"
#include "core/lsSiteWeb.h"
#include "db/lsDB.h"
#include "db/mrtDBRecord.h"
#include "detailview/ImagesDetail.h"
#include "detailview/RequeteDetail.h"
#include "detailview/SautDeLigneHTML.h"
#include "detailview/lsImpression.h"

#include <QImage>

namespace PageDetail {

namespace {

// Gives the field as plain text, not HTML: it still has to be escaped on its way into the page.
QString texte(const mrtDBRecord& film, const char* champ) {
    return film.GetValue(QLatin1String(champ)).toString();
}

// Flags are stored as words. Whatever is not OUI, in either case, counts as no, an empty field
// included.
bool oui(const QString& valeur) {
    return valeur.compare(QStringLiteral("OUI"), Qt::CaseInsensitive) == 0;
}

// The page's head; its title names the document a screen reader enters (the film, or what shows instead).
QString enTete(bool sombre, const ReglagesPageDetail* reglages, const QString& titre) {
    // The order of the rules matters: Bootstrap comes first, then the page's own rules, then the
    // dark ones, then those of the settings. At equal specificity the later rule wins, so moving
    // the sheet down would undo the others.
    QString h =
        QStringLiteral("<html><head>"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
                       "<title>") +
        titre.toHtmlEscaped() + QStringLiteral("</title><style type=\"text/css\">") +
        ImagesDetail::FeuilleStyle() +
        // A word wider than its column (a file path, a web address) breaks inside it rather than
        // running under the side box or pushing the header off the page. A caption breaks only
        // between its words: the side box is never narrower than its longest one, and goes under the
        // body where the row has no room for it.
        QStringLiteral(
            "body { overflow-wrap: anywhere; } strong { overflow-wrap: normal; } "
            ".span4 { min-width: min-content; } "
            // In the loans' table the dates keep to one line, and the names keep the room of a
            // short name: a longer one breaks, a narrow pane never sets one a letter a line.
            "table.prets td + td { white-space: nowrap; } table.prets td:first-child { min-width: 6em; }"
            "</style>");
    // The class names are Bootstrap's own, so these rules take effect only because they are
    // written after its sheet.
    if (sombre)
        // The engine draws its own parts (the scroll bar) dark too; the coloured texts of the loans and the
        // notices are lightened, and their boxes darkened, to stay readable on the dark page.
        h += QStringLiteral(
            "<meta name=\"color-scheme\" content=\"dark\" />"
            "<style type=\"text/css\">:root { color-scheme: dark; } "
            ".text-error { color: #F08A87; } .text-info { color: #7CC0E4; } "
            ".text-success { color: #7BC47F; }"
            ".alert-warning { background-color : #545227; color: white; border-color: #222222 }"
            ".alert-success { background-color : #2F4D19; color: white; border-color: #222222 }"
            ".alert-info { background-color : #173C5D; color: white; border-color: #222222 }"
            ".alert-error { background-color : #671F0E; color: white; border-color: #222222 }"
            "</style>");
    // Null for the pages that show no film: they get neither the print rules nor a font size from
    // the settings.
    if (reglages) {
        // The hidden-print class, which bouton puts on each button, gets its effect on paper from
        // this rule. Bootstrap prints a link's address after the link; `content: none` stops that,
        // as the addresses here are only action words.
        h +=
            QStringLiteral("<style type=\"text/css\">@media print { .visible-print  { display: inherit "
                           "!important; } .hidden-print   { display: none !important; } }</style>"
                           "<style type=\"text/css\">@media print { a[href]:after { content: none } }</style>"
                           "<style type = \"text/css\" >");
        // The style element opened just above stays open through the colours and the font size,
        // and is closed after both.
        if (sombre) {
            h += QStringLiteral("h3 { color: white; }.text-desc { color: white; }"
                                ".img-polaroid { background-color : #222222; border-color: #555555 }");
        } else {
            h += QStringLiteral(".text-desc { color: black; }");
        }
        // -1 is the small size and 1 the large one; any other number, not just 0, falls to the
        // middle size of 90%.
        const qint64 taille = reglages->policeTaille;
        h += taille == -1  ? QStringLiteral("body { font-size: 80% }")
             : taille == 1 ? QStringLiteral("body { font-size: 100% }")
                           : QStringLiteral("body { font-size: 90% }");
        h += QStringLiteral("</style>");
    }
    h += QStringLiteral("</head>");
    // The body is left open on purpose: whoever calls enTete has to end the page with the closing
    // body and html tags.
    h += sombre ? QStringLiteral("<body style=\"background-color: #222222\">") : QStringLiteral("<body>");
    return h;
}

// One action: a link drawn as a button, so that the keyboard and a screen reader meet it once, named by its
// caption alone (not the space after its icon). `film` follows the action's word (RequeteDetail::Lire).
QString bouton(const char* mot, const QString& film, const QString& classes, const QString& icone,
               const QString& libelle) {
    // The action word and the target are joined with nothing between them, so the target must be
    // in the form that RequeteDetail::Cible gives for the reader to part them again.
    return QStringLiteral("<a href = \"http://") + QLatin1String(mot) + film + QStringLiteral("\" class=\"") +
           classes + QStringLiteral(" hidden-print\" aria-label=\"") + libelle.toHtmlEscaped() +
           QStringLiteral("\"><i class=\"") + icone + QStringLiteral("\"></i> ") + libelle +
           QStringLiteral("</a>");
}
// Takes literals for the classes and the icon; the form above serves where they are put together
// at run time, as for the dark buttons.
QString bouton(const char* mot, const QString& film, const char* classes, const char* icone,
               const QString& libelle) {
    return bouton(mot, film, QLatin1String(classes), QLatin1String(icone), libelle);
}

// A value beside the page's own words, as text whose direction stays its own: a right-to-left title or a
// stray direction mark turns none of the words around it.
QString isole(const QString& valeur) {
    // The escaping happens here, so callers pass plain text. A title "A & B" becomes "A &amp; B"
    // in the source and reads "A & B"; had the caller escaped it already, the reader would see "A
    // &amp; B".
    return QStringLiteral("<bdi>") + valeur.toHtmlEscaped() + QStringLiteral("</bdi>");
}

// The colons below follow their label through a no-break space: a narrow side box never puts one alone at a
// line's start.
QString ligne(const QString& libelle, const QString& valeur) {
    // Only the value is escaped, through isole; the label goes in as it stands. An empty value
    // still gives its line, so the side box keeps the same rows for each film.
    return QStringLiteral("<strong>") + libelle + QStringLiteral("\u00A0: </strong> ") + isole(valeur) +
           QStringLiteral("<br />");
}

QString blocListe(const char* classe, const QString& libelle, const QString& valeur) {
    // The entries of a list field are parted by a carriage return (13), which HTML would show as a
    // mere space: "FR\rEN" becomes "FR, EN". The work is done on a copy, as the parameter is
    // const, and isole then escapes the whole.
    QString v = valeur;
    v.replace(QChar(13), QStringLiteral(", "));
    return QStringLiteral("<div class=\"alert ") + QLatin1String(classe) +
           QStringLiteral(" alert-block\"><strong>") + libelle + QStringLiteral("\u00A0: </strong> ") +
           isole(v) + QStringLiteral("</div>");
}

QString sectionTexte(const QString& libelle, const QString& valeur) {
    // The text gets a paragraph of its own under its label, and its line breaks become br tags. No
    // field name goes with it, unlike in sectionNoms.
    return QStringLiteral("<p><span class=\"text-info\"><strong>") + libelle +
           QStringLiteral("\u00A0: </strong></span></p><p><span class=\"text-desc\">") +
           DetailHTML::SautDeLigneHTML(valeur, QStringLiteral("<br />"), QString()) +
           QStringLiteral("</span></p>");
}

QString sectionNoms(const QString& libelle, const QString& valeur, const QString& champ) {
    // The names follow their label in the same paragraph, with a comma where the field has a line
    // break. The field's name is handed on too, so it must be the record's name for it and not the
    // caption.
    return QStringLiteral("<p><span class=\"text-info\"><strong>") + libelle +
           QStringLiteral("\u00A0: </strong></span><span class=\"text-desc\">") +
           DetailHTML::SautDeLigneHTML(valeur, QStringLiteral(", "), champ) + QStringLiteral("</span></p>");
}

// A loan is open while its return date is empty, as the database's own searches count it.
bool dateVide(const QString& date) {
    // A zero date may be followed by a time, hence the test on its start: "0000-00-00 00:00:00" is
    // empty as well. The short form is matched whole.
    return date.isEmpty() || date.startsWith(QLatin1String("0000-00-00")) || date == QLatin1String("0-00-00");
}

// Writes one row for each loan, in the order of the list. The caller leaves it out for an empty
// list, which would give a heading over a table without rows.
QString historique(const mrtDBBorrowerList& prets, const ReglagesPageDetail& r) {
    // Escapes its result, so the cells below take it directly. The function of the same name
    // further down returns plain text instead.
    const auto date = [&r](const QString& d) {
        return Commun::ConversionDate(d, Commun::SQL2UI, r.formatDates).toHtmlEscaped();
    };
    // The class `prets` ties this table to the rules in enTete that keep the dates on one line and
    // give the first column its least width: the borrower has to stay the first column.
    QString h = QStringLiteral("<p class=\"text-info\"><strong>") + lsPrincipal::kListeDesDerniersEmprunts() +
                QStringLiteral("</strong></p><table class=\"row-fluid prets\"><tr>");
    for (const QString& titre : {lsDB::kDBEmprunteur(), lsDB::kDBDateEmprunt(), lsDB::kDBDateRetour()})
        h += QStringLiteral("<td class=\"text-info text-center\"><small>") + titre +
             QStringLiteral("</small></td>");
    h += QStringLiteral("</tr>");
    for (const auto& pret : prets) {
        if (!pret)
            continue;
        // An open loan is set in the error colour, and its third cell is written empty so that the
        // row still has three columns.
        if (dateVide(pret->DateRetour)) {
            h += QStringLiteral("<tr><td class=\"text-center text-error\"><small>") +
                 pret->Emprunteur.toHtmlEscaped() +
                 QStringLiteral("</small></td><td class=\"text-center text-error\"><small>") +
                 date(pret->DateEmprunt) + QStringLiteral("</small></td><td></td></tr>");
        } else {
            h += QStringLiteral("<tr><td class=\"text-center text-desc\"><small>") +
                 pret->Emprunteur.toHtmlEscaped() +
                 QStringLiteral("</small></td><td class=\"text-center text-desc\"><small>") +
                 date(pret->DateEmprunt) +
                 QStringLiteral("</small></td><td class=\"text-center text-desc\"><small>") +
                 date(pret->DateRetour) + QStringLiteral("</small></td></tr>");
        }
    }
    return h + QStringLiteral("</table>");
}

// A short plain text as HTML, its line breaks kept.
QString texteHTML(const QString& texte) {
    // The order counts: the text is shortened while it is still plain, so no entity or tag can be
    // cut, and it is escaped before the br tags go in, as these would otherwise be shown as text.
    QString h = Commun::TexteCourt(texte).toHtmlEscaped();
    h.replace(u'\n', QStringLiteral("<br />"));
    return h;
}

QString prix(const mrtDBRecord& film, const char* champ, const ReglagesPageDetail& r) {
    // The space and the currency are added whatever the conversion gives, so they are there for an
    // empty price too. The result is plain text, which ligne escapes.
    return Commun::ConversionDecimale(film.GetValue(QLatin1String(champ)).toString(), Commun::SQL2UI,
                                      r.separateurDecimal) +
           u' ' + r.monnaie;
}

QString date(const mrtDBRecord& film, const char* champ, const ReglagesPageDetail& r) {
    // Returned unescaped, for ligne to escape; putting it straight into the page would skip that
    // step.
    return Commun::ConversionDate(texte(film, champ), Commun::SQL2UI, r.formatDates);
}

} // namespace

// Takes out the first block of each of the two kinds and leaves the rest of the comments as it is.
// With "A\n[XBMC-POSTERS]x[/XBMC-POSTERS]\nB" the block starts at 2, its closing tag at 17 and
// ends at 32, the line break takes it to 33, and removing 31 characters from 2 leaves "A\nB".
QString SansBlocsImages(const QString& commentaires) {
    QString c = commentaires;
    for (const auto& [ouvre, ferme] :
         {std::pair{QStringLiteral("[XBMC-POSTERS]"), QStringLiteral("[/XBMC-POSTERS]")},
          std::pair{QStringLiteral("[XBMC-FANARTS]"), QStringLiteral("[/XBMC-FANARTS]")}}) {
        const qsizetype debut = c.indexOf(ouvre);
        if (debut < 0)
            continue;
        // The search starts at the opening tag, so a closing tag that stands earlier is not taken
        // and the length removed cannot be negative. A block that is never closed is kept whole,
        // rather than losing all the text after it.
        const qsizetype fin = c.indexOf(ferme, debut);
        if (fin < 0)
            continue;
        // The block, its closing tag and the line break after it.
        c.remove(debut, Commun::ApresSautDeLigne(c, fin + ferme.size()) - debut);
    }
    return c;
}

QString Film(const mrtDBRecord& film, const mrtDBBorrowerList& prets, const ReglagesPageDetail& r,
             const ActionsPageDetail& actions, bool sombre, const QString& avis) {
    QString p = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    // Passing the settings is what brings in the font size and the print rules; the two other
    // pages pass null.
    p += enTete(sombre, &r, texte(film, "TitreVF"));
    if (!avis.isEmpty())
        p += QStringLiteral("<div class=\"alert alert-error\">") + texteHTML(avis) + QStringLiteral("</div>");

    // Each action names the film of its page: one clicked on a page the list has left acts on no other film.
    const QString cible = RequeteDetail::Cible(film.GetValue(QStringLiteral("ID")).toLongLong());
    // Header band: poster, titles, rating and buttons.
    p += QStringLiteral("<div class=\"page-header\"><form method=\"get\" action=\"http://actionbutton\">"
                        "<table align=\"center\"><tr>");
    // Empty when the film has no picture to show or when it could not be scaled. The test is on
    // the encoded text, so either case gives a cell without an image.
    const QString affiche = ImagesDetail::AfficheBase64(ImagesDetail::AfficheMontree(film));
    if (!affiche.isEmpty()) {
        // Named by the film's title, which a screen reader reads for the picture and its link.
        const QString image =
            QStringLiteral("<img class=\"img-polaroid\" alt=\"") + texte(film, "TitreVF").toHtmlEscaped() +
            QStringLiteral("\" src=\"data:image/jpeg;base64,") + affiche + QStringLiteral("\" />");
        // Only the link depends on the action: where the poster cannot be opened, the picture is
        // shown all the same.
        p += QStringLiteral("<td class=\"span3 text-center\">") +
             (actions.affiche ? QStringLiteral("<a href = \"http://affiche") + cible + QStringLiteral("\">") +
                                    image + QStringLiteral("</a>")
                              : image);
    } else {
        // Both branches leave their cell open, and the next statement closes it.
        p += QStringLiteral("<td>");
    }
    p += QStringLiteral("</td><td class=\"text-center span7\"  valign=\"top\">");
    p += QStringLiteral("<h3>") + texte(film, "TitreVF").toHtmlEscaped() +
         QStringLiteral("</h3><p><span class=\"text-desc\">") + texte(film, "TitreVO").toHtmlEscaped() +
         QStringLiteral("</span></p>");
    p += QStringLiteral("<p><span class=\"text-warning\">") + texte(film, "Genre").toHtmlEscaped() +
         QStringLiteral("</span></p>");
    p += QStringLiteral("<p><span class=\"text-success\">") + isole(texte(film, "Annee")) +
         QStringLiteral(" - ") + isole(texte(film, "Duree")) + u' ' + lsCommuns::kmn() +
         QStringLiteral(" - ") + isole(texte(film, "Pays")) + QStringLiteral("</span></p>");
    // A text that is no number converts to 0, which is also a real rating, drawn as five grey
    // stars. The flag tells the two apart, so a film without a rating shows no stars.
    bool noteEntiere = false;
    const qint64 note = film.GetValue(QStringLiteral("Note")).toLongLong(&noteEntiere);
    // A number outside 0 to 10 gives an empty string, and then no image is written. For 7 the
    // picture has three full stars and a half one, and its alternative text ends with 7/10.
    const QString image = noteEntiere ? ImagesDetail::NoteBase64(note) : QString();
    if (!image.isEmpty())
        p += QStringLiteral("<img alt=\"") + lsDB::kDBNote().toHtmlEscaped() + u' ' + QString::number(note) +
             QStringLiteral("/10\" src=\"data:image/png;base64,") + image + QStringLiteral("\" />");
    p += QStringLiteral("<p></p><p>");
    // Only the buttons whose action can be carried out. The plain ones are drawn dark on the dark page.
    const auto simple = [sombre, &cible](const char* mot, const char* classes, const char* icone,
                                         const QString& libelle) {
        // On the light page the classes go through unchanged. On the dark one btn-inverse darkens
        // the button, and icon-white takes the icon from the white sprite, as the dark one would
        // hardly show.
        if (!sombre)
            return bouton(mot, cible, classes, icone, libelle);
        return bouton(mot, cible, QLatin1String(classes) + QStringLiteral(" btn-inverse"),
                      QLatin1String(icone) + QStringLiteral(" icon-white"), libelle);
    };
    // Gathered in a list first, because which buttons appear depends on the film and the actions.
    // Returning a film on loan does not depend on `actions`, while lending does, and the two are
    // never offered together.
    QStringList boutons;
    if (oui(texte(film, "PretEnCours")))
        boutons << bouton("restituer", cible, "btn btn-mini btn btn-warning", "icon-user icon-white",
                          lsPrincipal::kRestituer());
    else if (actions.preter)
        boutons << bouton("preter", cible, "btn btn-mini btn btn-info", "icon-user icon-white",
                          lsPrincipal::kPreter());
    // One of the two is present on each film's page. The caption tells the present state and the
    // action word the change: a film already seen carries "marquernonvu".
    boutons << (oui(texte(film, "FilmVu"))
                    ? simple("marquernonvu", "btn btn-mini btn", "icon-eye-open", lsDB::kDBFilmVu())
                    : bouton("marquervu", cible, "btn btn-mini btn btn-success", "icon-eye-open icon-white",
                             lsSiteWeb::kFilmNonVisionne()));
    // Needs both the permission to open links and a path in the record; the same holds for the
    // film's own file below.
    if (actions.liens && !texte(film, "BAChemin").isEmpty())
        boutons << simple("voir_ba", "btn btn-mini", "icon-film", lsMenus::kMenuVoirLaBA());
    if (actions.liens && !texte(film, "MediaChemin").isEmpty())
        boutons << simple("voir_media", "btn btn-mini", "icon-file", lsMenus::kMenuVoirLeFilm());
    boutons << simple("imprimer", "btn btn-mini btn", "icon-print", lsCommuns::kImprimer());
    // The spaces go between buttons only, so one that is left out leaves no gap.
    p += boutons.join(QStringLiteral("&nbsp;&nbsp;"));
    p += QStringLiteral("</p></td></tr></table></form></div>");

    // Body column.
    const bool sortie = r.sortie && oui(texte(film, "Sortie"));
    // `sortie` already joins the setting with the film's own flag. If it is the only box asked for
    // and the film has not gone out, there is no side box at all, rather than an empty column.
    const bool barre = r.infosSupport || r.langues || r.sousTitres || r.audio || r.entree || sortie;
    // Bootstrap's row has 12 columns: 8 for the body and 4 for the side box, or all 12 for the
    // body when there is none.
    p += barre
             ? QStringLiteral("<div class=\"container-fluid\"><div class=\"row-fluid\"><div class=\"span8\">"
                              "<!--Body content-->")
             : QStringLiteral("<div class=\"container-fluid\"><div class=\"row-fluid\"><div class=\"span12\">"
                              "<!--Body content-->");
    // The text sections are written even when their field is empty, so the labels stay in the same
    // order from film to film.
    p += sectionNoms(lsImpression::kDe(), texte(film, "Realisateurs"), QStringLiteral("Realisateurs"));
    p += sectionNoms(lsImpression::kAvec(), texte(film, "Acteurs"), QStringLiteral("Acteurs"));
    p += sectionTexte(lsDB::kDBSynopsis(), texte(film, "Synopsis"));
    p += sectionTexte(lsDB::kDBBonus(), texte(film, "Bonus"));
    // The picture blocks are taken out of the plain text, before line breaks become tags: their
    // closing tag and the line break after it are still as stored.
    p += sectionTexte(lsDB::kDBCommentaires(), SansBlocsImages(texte(film, "Commentaires")));
    if (!prets.isEmpty())
        p += historique(prets, r);
    p += QStringLiteral("</div>");

    // Sidebar.
    if (barre) {
        // Opened under the same condition that chose the 8 columns above. The two must stay in
        // step, or the row would no longer add up to 12.
        p += QStringLiteral("<div class=\"span4\"><!--Sidebar content-->");
        if (r.infosSupport) {
            p += QStringLiteral("<div class=\"alert alert-warning alert-block\">") +
                 ligne(lsDB::kDBReference(), texte(film, "Reference")) +
                 ligne(lsDB::kDBSupport(), texte(film, "Support")) +
                 ligne(lsDB::kDBNombreSupport(), texte(film, "NombreSupport")) +
                 ligne(lsDB::kDBEdition(), texte(film, "Edition")) +
                 ligne(lsDB::kDBZone(), texte(film, "Zone")) + QStringLiteral("</div>");
        }
        if (r.langues)
            p += blocListe("alert-info", lsDB::kDBLangues(), texte(film, "Langues"));
        if (r.sousTitres)
            p += blocListe("alert-info", lsDB::kDBSousTitres(), texte(film, "SousTitres"));
        if (r.audio)
            p += blocListe("alert-info", lsDB::kDBAudio(), texte(film, "Audio"));
        // Shown on the setting alone, whereas the box for the way out also needs the film's flag.
        if (r.entree) {
            p += QStringLiteral("<div class=\"alert alert-success alert-block\"><strong>") +
                 lsPrincipal::kEntree() + QStringLiteral("\u00A0: </strong><br />") +
                 ligne(lsCommuns::kType(), texte(film, "EntreeType")) +
                 ligne(lsPrincipal::kSource(), texte(film, "EntreeSource")) +
                 ligne(lsCommuns::kDate(), date(film, "EntreeDate", r)) +
                 ligne(lsCommuns::kPrix(), prix(film, "EntreePrix", r)) + QStringLiteral("</div>");
        }
        if (sortie) {
            p += QStringLiteral("<div class=\"alert alert-error alert-block\"><strong>") +
                 lsPrincipal::kSortie() + QStringLiteral("\u00A0: </strong><br />") +
                 ligne(lsCommuns::kType(), texte(film, "SortieType")) +
                 ligne(lsCommuns::kDestinataire(), texte(film, "SortieDestinataire")) +
                 ligne(lsCommuns::kDate(), date(film, "SortieDate", r)) +
                 ligne(lsCommuns::kPrix(), prix(film, "SortiePrix", r)) + QStringLiteral("</div>");
        }
        // Closes the side column only; the row and its container are closed below, as they are
        // open with or without it.
        p += QStringLiteral("</div>");
    }
    p += QStringLiteral("</div></div></body></html>");
    return p;
}

QString Placeholder(int kind, bool sombre) {
    // 0 means that no film is selected; any other value gives the texts for several. The heading
    // serves as the document's title too, so a screen reader announces what is shown in place of a
    // film.
    const QString titre = kind == 0 ? lsPrincipal::kAucuneSelection() : lsPrincipal::kSelectionMultiple();
    const QString detail =
        kind == 0 ? lsPrincipal::kSelectionnezUnFilmDansLaListe() : lsPrincipal::kAucunDetailAAfficher();
    return enTete(sombre, nullptr, titre) +
           QStringLiteral("<br /><br /><div align=\"center\"><div class=\"page-header\"><h2><span "
                          "class=\"text-info\">") +
           titre + QStringLiteral("</span><br /><br /><small>") + detail +
           QStringLiteral("</small></h2></div></div></body></html>");
}

QString Illisible(const QString& erreur, bool sombre) {
    // The heading stands alone when there is no error text. Otherwise the text goes through
    // texteHTML, so an engine message holding < or & is shown as written and keeps its lines.
    QString p = enTete(sombre, nullptr, lsImpression::kFilmIllisible()) +
                QStringLiteral("<br /><br /><div align=\"center\"><div class=\"page-header\"><h2><span "
                               "class=\"text-error\">") +
                lsImpression::kFilmIllisible() + QStringLiteral("</span></h2></div></div>");
    if (!erreur.isEmpty())
        p += QStringLiteral("<div class=\"container-fluid\"><div class=\"alert alert-error\">") +
             texteHTML(erreur) + QStringLiteral("</div></div>");
    return p + QStringLiteral("</body></html>");
}

} // namespace PageDetail
