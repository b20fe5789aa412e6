// The detail view: the page of the selected film, the placeholders, and the actions of the page.
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/RapportErreurs.h"
#include "core/gui/OuvrirFichiers.h"
#include "core/lsCommuns.h"
#include "db/ErreurEcriture.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "detailview/ImagesDetail.h"
#include "detailview/LectureDetail.h"
#include "detailview/PageDetail.h"
#include "detailview/RequeteDetail.h"
#include "detailview/gui/PanneauDetail.h"
#include "detailview/gui/VueDetail.h"
#include "detailview/lsImpression.h"
#include "editor/DemandesEditeur.h"
#include "emprunts/RetourPrets.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/ReglagesProfil.h"

#include <QDate>
#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <utility>

namespace {

PanneauDetail* panneau(QWidget* detail) {
    return static_cast<PanneauDetail*>(detail);
}

} // namespace

QWidget* Window1::FenetreHote() {
    if (isVisible())
        panneau(htmlViewerDetail_)->Vue();
    return this;
}

VueDetail* Window1::VueHTML() const {
    return panneau(htmlViewerDetail_)->Vue();
}

bool Window1::fermerApresImpression() {
    // The engine paints the page on the view's printer until the print ends, and the view goes with the
    // window: the close is done then.
    VueDetail* vue = panneau(htmlViewerDetail_)->VueSiCreee();
    if (!vue || !vue->ImpressionEnCours())
        return false;
    if (!fermetureEnAttente_) {
        fermetureEnAttente_ = true;
        connect(
            vue, &VueDetail::ImpressionTerminee, this,
            [this] {
                fermetureEnAttente_ = false;
                close();
            },
            Qt::SingleShotConnection);
    }
    return true;
}

bool Window1::sombre() const {
    return Apparence::ModeSombre();
}

void Window1::quitterVueDesPrets(qint64 id) {
    // The source list's "Lent" row shows lent films only: a film returned leaves it, as from the loans
    // window, the quick search and the place in the list kept.
    constexpr int kLignePrets = 3;
    const mrtDBSearch* recherche = RechercheCourante();
    const int ligne = modeleListe_->RowOfFilm(id);
    if (recherche && recherche == RechercheLigne(kLignePrets)) {
        if (ligne >= 0)
            modeleListe_->RemoveRows({ligne});
        return;
    }
    suivrePrets(id);
}

void Window1::suivrePrets(qint64 id) {
    if (RetourPrets::RechercheSurLesPrets(RechercheCourante()))
        RetirerSortisDeLaVue({id});
}

bool Window1::profilBooleen(const char* cle) const {
    return reglages_.ValeurProfil(QString::fromLatin1(cle)).toBool();
}

QString Window1::fichierPageDetail() const {
    // Without the profile's temporary folder the pane uses a private folder of its own.
    const QString dossier = reglages_.DossierTemporaire();
    return dossier.isEmpty() ? QString() : QDir(dossier).filePath(QStringLiteral("temp.html"));
}

void Window1::montrerPage(const QString& html) {
    // The same page again (a refill that keeps the placeholder, for instance) is not written and
    // loaded again.
    if (html == pageMontree_ && !pageMontree_.isEmpty())
        return;
    pageMontree_ = html;
    panneau(htmlViewerDetail_)->AfficherPage(html);
}

// Both read the selection's ranges alone: a selection scattered by a sort has thousands of them, and
// asking the model row by row costs each row a pass over every range.
int Window1::NombreSelectionnes() const {
    if (!lbListe_->selectionModel())
        return 0;
    QList<std::pair<int, int>> plages;
    for (const QItemSelectionRange& r : lbListe_->selectionModel()->selection())
        plages.push_back({r.top(), r.bottom()});
    std::sort(plages.begin(), plages.end());
    // Ranges may overlap: each row counts once.
    int n = 0;
    int fin = -1;
    for (const auto& [haut, bas] : plages) {
        if (bas > fin) {
            n += bas - std::max(haut, fin + 1) + 1;
            fin = bas;
        }
    }
    return n;
}

qint64 Window1::PremierFilmSelectionne() const {
    if (!lbListe_->selectionModel())
        return -1;
    int premiere = -1;
    for (const QItemSelectionRange& r : lbListe_->selectionModel()->selection())
        if (premiere < 0 || r.top() < premiere)
            premiere = r.top();
    return premiere < 0 ? -1 : modeleListe_->FilmID(premiere);
}

void Window1::avisDetail(const QString& message) {
    // Another message put there since is left alone.
    if (message.isEmpty() && statusBar_->leftMessage() != avisDetail_)
        return;
    avisDetail_ = message;
    MessageBarreEtat(message);
}

void Window1::AfficherDetail() {
    const int n = NombreSelectionnes();
    bMedia = false;
    bBandeAnnonce = false;
    if (n == 1) {
        const qint64 id = PremierFilmSelectionne();
        LectureDetail lecture;
        if (Commun::currentDB && id >= 0)
            lecture = LireDetail(*Commun::currentDB, id);
        if (!lecture.film) {
            // A film that cannot be read is told on the page and in the status bar.
            montrerPage(PageDetail::Illisible(lecture.erreur, sombre()));
            avisDetail(lsImpression::kFilmIllisible());
        } else {
            // The database answers again: the counts that could not be made are made now.
            if (totalARefaire_)
                MaJCompteurs();
            const mrtDBRecord& film = *lecture.film;
            bMedia = !film.GetValue(QStringLiteral("MediaChemin")).toString().isEmpty();
            bBandeAnnonce = !film.GetValue(QStringLiteral("BAChemin")).toString().isEmpty();
            // A film read in part (its loans table missing...) is shown with what went wrong.
            const QString avis = lecture.Incomplete() ? lsImpression::kInformationsIllisibles() : QString();
            AfficherDetailHTML(film, lecture.prets, avis.isEmpty() ? avis : avis + u'\n' + lecture.erreur);
            avisDetail(avis);
        }
    } else {
        AfficherHTML(n == 0 ? 0 : 1);
        statusBar_->setLeftMessage(QString());
    }
    SwitcherModeListe(true);
    MemoriseSelection();
    Event_EnableMenuItems();
}

void Window1::AfficherHTML(int kind) {
    PanneauDetail* p = panneau(htmlViewerDetail_);
    if (!p->VueSiCreee()) {
        // Before the view exists (at start-up) the page is built only when it is made, in the
        // appearance of that moment.
        p->AfficherPage([this, kind] {
            pageMontree_ = PageDetail::Placeholder(kind, sombre());
            return pageMontree_;
        });
        pageMontree_.clear();
        return;
    }
    montrerPage(PageDetail::Placeholder(kind, sombre()));
}

ActionsPageDetail Window1::ActionsDetail() const {
    ActionsPageDetail a;
    a.preter = disponible(Fenetres::kPreterFilm);
    a.affiche = disponible(Fenetres::kAffiche);
    a.liens = static_cast<bool>(services_.OuvrirMedia);
    return a;
}

void Window1::AfficherDetailHTML(const mrtDBRecord& record, const mrtDBBorrowerList& prets,
                                 const QString& avis) {
    ReglagesPageDetail r;
    const auto valeur = [this](const char* cle) { return reglages_.ValeurProfil(QString::fromLatin1(cle)); };
    r.policeTaille = valeur("preferences_generales/police_taille_detail").toLongLong();
    r.infosSupport = profilBooleen("preferences_generales/afficher_infos_support");
    r.langues = profilBooleen("preferences_generales/afficher_langues");
    r.sousTitres = profilBooleen("preferences_generales/afficher_sous_titres");
    r.audio = profilBooleen("preferences_generales/afficher_audio");
    r.entree = profilBooleen("preferences_generales/afficher_entree");
    r.sortie = profilBooleen("preferences_generales/afficher_sortie");
    if (const QVariant f = valeur("preferences_generales/format_dates"); f.isValid())
        r.formatDates = f.toString();
    if (const QVariant s = valeur("preferences_generales/separateur_decimal"); s.isValid())
        r.separateurDecimal = s.toString();
    r.monnaie = valeur("preferences_generales/monnaie").toString();
    montrerPage(PageDetail::Film(record, prets, r, ActionsDetail(), sombre(), avis));
}

void Window1::HTMLViewerDetail_Open() {
    // The web view is made once the window has painted its list; until then the page waits.
    PanneauDetail* p = panneau(htmlViewerDetail_);
    p->FichierPage = [this] { return fichierPageDetail(); };
    p->CancelLoad = [this](const QUrl& url) { HTMLViewerDetail_CancelLoad(url); };
    p->CreerApresPremierePeinture(this);
    AfficherHTML(0);
}

namespace {

// Reports a write of the detail page's actions that the database refused.
void signalerEchec(RapportErreurs& erreurs, const QString& titre) {
    if (!Commun::currentDB || Commun::currentDB->errorCode() == 0)
        return;
    erreurs.Alerte(Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), titre) +
                   QStringLiteral("\n\n") + Commun::currentDB->errorMessage());
}

bool preteEnCours(const mrtDBRecord& film) {
    return film.GetValue(QStringLiteral("PretEnCours")).toString().compare(u"OUI", Qt::CaseInsensitive) == 0;
}

} // namespace

bool Window1::HTMLViewerDetail_CancelLoad(const QUrl& url) {
    const RequeteDetail requete = RequeteDetail::Lire(url);
    const qint64 id = PremierFilmSelectionne();
    // A click on the page of a film the list has left (the next film's page still on its way, or cut short
    // by the click): nothing is done to the film selected now, and its page is shown again.
    if (requete.action != RequeteDetail::Aucune && requete.film >= 0 && requete.film != id) {
        pageMontree_.clear();
        AfficherDetail();
        return true;
    }
    const auto lire = [id](bool affiche) -> std::shared_ptr<mrtDBRecord> {
        if (id < 0 || !Commun::currentDB)
            return nullptr;
        auto film = Commun::currentDB->ReadID(QString::number(id), affiche);
        return Commun::currentDB->errorCode() == 0 ? film : nullptr;
    };
    switch (requete.action) {
    case RequeteDetail::Aucune:
        // An ordinary link of the page: the browser, never the pane.
        Commun::OpenMediaFile(QStringLiteral("URL"), url.toString(), this);
        return false;
    case RequeteDetail::Imprimer:
        VueHTML()->EchecImpression = [this](const QString& texte) { alerte(texte); };
        VueHTML()->Imprimer();
        break;
    case RequeteDetail::Affiche:
        if (const auto film = lire(true)) {
            const QImage affiche = ImagesDetail::AfficheMontree(*film);
            if (!affiche.isNull()) {
                DemandeFenetre d;
                d.Requete<DemandeAffiche>() = {affiche, film->GetValue(QStringLiteral("TitreVF")).toString()};
                ouvrir(Fenetres::kAffiche, d);
            }
        }
        break;
    case RequeteDetail::Restituer:
        if (const auto film = lire(false)) {
            // The page of the film selected before, still shown, offers what this film may not take: a
            // return of a film not lent is no return.
            if (!preteEnCours(*film))
                break;
            const QString aujourdhui = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            // A loan dated after today is not closed before it began.
            if (const std::optional<ErreurBase> e = RetourPrets::RetourAvantLePret(
                    *film, aujourdhui,
                    RetourPrets::Nom(film->GetValue(QStringLiteral("TitreVF")).toString(),
                                     film->GetValue(QStringLiteral("Reference")).toString()),
                    reglages_.ValeurProfil(QStringLiteral("preferences_generales/format_dates"))
                        .toString())) {
                afficherErreur(e->code, e->titre, e->detail);
                break;
            }
            film->SetValue(QStringLiteral("DateRetour"), aujourdhui);
            film->SetValue(QStringLiteral("PretEnCours"), QStringLiteral("NON"));
            // The page made again shows the Lend link in its place.
            VueHTML()->GarderLeFocusSurLien({QStringLiteral("preter"), QStringLiteral("restituer")});
            Commun::currentDB->UpdateRecord(*film);
            const bool rendu = Commun::currentDB->errorCode() == 0;
            signalerEchec(erreurs_, film->GetValue(QStringLiteral("TitreVF")).toString());
            if (rendu)
                quitterVueDesPrets(id);
            MettreAJourSelection();
        } else if (id >= 0 && Commun::currentDB) {
            // The film could not be read, so the return is not recorded: the user is told why.
            const ErreurEcriture e = ErreurEcritureBase(*Commun::currentDB);
            afficherErreur(e.code, e.titre, e.detail);
        }
        break;
    case RequeteDetail::Preter:
        // Nor is a film already lent lent again: its loan would be written over. A page not yet showing
        // that loan is shown again.
        if (const auto film = lire(false); film && preteEnCours(*film)) {
            MettreAJourSelection();
            break;
        }
        if (id >= 0 && disponible(Fenetres::kPreterFilm)) {
            ouvrir(Fenetres::kPreterFilm);
            // Lent, not cancelled: the page made again shows the Return link in its place.
            if (const auto lu = lire(false); lu && preteEnCours(*lu)) {
                VueHTML()->GarderLeFocusSurLien({QStringLiteral("restituer"), QStringLiteral("preter")});
                suivrePrets(id);
            }
            MettreAJourSelection();
        }
        break;
    case RequeteDetail::VoirBA:
    case RequeteDetail::VoirMedia:
        if (const auto film = lire(false); film && services_.OuvrirMedia) {
            const bool ba = requete.action == RequeteDetail::VoirBA;
            services_.OuvrirMedia(
                film->GetValue(ba ? QStringLiteral("BAType") : QStringLiteral("MediaType")).toString(),
                film->GetValue(ba ? QStringLiteral("BAChemin") : QStringLiteral("MediaChemin")).toString());
        }
        break;
    case RequeteDetail::MarquerNonVu:
    case RequeteDetail::MarquerVu:
        // The page made again shows the link that undoes it in its place.
        VueHTML()->GarderLeFocusSurLien({QStringLiteral("marquervu"), QStringLiteral("marquernonvu")});
        MarquerSelection(requete.action == RequeteDetail::MarquerVu ? QStringLiteral("OUI")
                                                                    : QStringLiteral("NON"));
        break;
    case RequeteDetail::VoirActeur:
    case RequeteDetail::VoirRealisateur: {
        auto recherche = std::make_shared<mrtDBSearch>();
        recherche->AddCriteria(QStringLiteral("Texte"),
                               requete.action == RequeteDetail::VoirActeur ? QStringLiteral("Acteurs")
                                                                           : QStringLiteral("Realisateurs"),
                               QStringLiteral("Contient"), requete.nom, QString());
        recherche->SetIncludeOut(profilBooleen("preferences_generales/afficher_sorties"));
        AfficherRechercheUnique(std::move(recherche));
        return true;
    }
    }
    VueHTML()->setFocus();
    return true;
}
