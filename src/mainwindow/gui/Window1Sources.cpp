// The source list: fixed views, the last one-off search and the saved searches.
#include "controls/gui/StyleFocus.h"
#include "core/Commun.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBDisplay.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "hote/Fenetres.h"
#include "mainwindow/CreationDossier.h"
#include "mainwindow/VuesFixes.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2Textes.h"
#include "prefs/ReglagesProfil.h"
#include "smartfolder/DemandeRechercheAvancee.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <utility>

namespace {

// The source list draws every cell itself: dark rows, headings in grey, a picture before each view.
class DessinSources : public QStyledItemDelegate {
public:
    DessinSources(const Window1* fenetre, QTableWidget* sources)
        : QStyledItemDelegate(sources), fenetre_(fenetre) {}

    // A count is drawn in bold 12 points of the design.
    static QFont policeCompte(QFont base) {
        QFont police = PoliceAEchelle(std::move(base), 12);
        police.setBold(true);
        return police;
    }

    // The count column is as wide as its longest count, at least four digits, with a margin on each side.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize taille = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() == 1) {
            const QFontMetrics mesure(policeCompte(option.font));
            const int texte = std::max(mesure.horizontalAdvance(index.data().toString()),
                                       mesure.horizontalAdvance(QStringLiteral("0000")));
            taille.setWidth(texte + QFontMetrics(option.font).height() * 3 / 4);
        }
        return taille;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* table = static_cast<const QTableWidget*>(parent());
        const int ligne = index.row();
        const QString legende = table->item(ligne, 0) ? table->item(ligne, 0)->text() : QString();
        const bool entete = fenetre_->EstEntete(ligne);
        const bool choisie = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(option.rect, choisie ? QColor(0x33, 0x6E, 0xBD) : QColor(0x33, 0x33, 0x33));
        QFont police = option.font;
        const QRect r = option.rect;
        // Margins and offsets in halves of the list's line height: they follow its font.
        const int unite = QFontMetrics(option.font).height() / 2;
        if (index.column() == 0) {
            if (entete) {
                police = PoliceAEchelle(police, 14);
                police.setBold(true);
                p->setFont(police);
                p->setPen(QColor(0xAA, 0xAA, 0xAA));
                p->drawText(r.adjusted(unite, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, legende);
            } else {
                static const char* images[] = {"Librairie_TousMesFilms", "Librairie_FilmsNonVus",
                                               "Librairie_PretEnCours", "Librairie_DerniersAjouts"};
                const QPixmap image = ImagesNommees::Image(QString::fromLatin1(
                    ligne >= 1 && ligne <= 4 ? images[ligne - 1] : "Librairie_Recherche"));
                // The picture centred on the row, the caption after it.
                p->drawPixmap(QPointF(r.left() + unite / 4,
                                      r.top() + (r.height() - image.deviceIndependentSize().height()) / 2),
                              image);
                police = PoliceAEchelle(police, 13);
                p->setFont(police);
                p->setPen(Qt::white);
                const int debut = unite * 5 / 2;
                const QString court = QFontMetrics(police).elidedText(
                    legende, Qt::ElideRight, qMax(0, r.width() - debut - unite * 5 / 8));
                p->drawText(r.adjusted(debut, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, court);
            }
        } else {
            police = policeCompte(police);
            p->setFont(police);
            p->setPen(QColor(0xAA, 0xAA, 0xAA));
            p->drawText(r.adjusted(0, 0, -unite / 2, 0), Qt::AlignCenter, index.data().toString());
        }
        // The focus: a ring around the whole current row, each cell drawing its part.
        if (table->hasFocus() && table->currentRow() == ligne &&
            (option.state & QStyle::State_KeyboardFocusChange)) {
            const QRect rangee = table->visualRect(index.siblingAtColumn(0))
                                     .united(table->visualRect(index.siblingAtColumn(1)));
            p->setClipRect(option.rect);
            StyleFocus::Anneau(p, &option, rangee,
                               choisie ? QColor(0x33, 0x6E, 0xBD) : QColor(0x33, 0x33, 0x33));
        }
        p->restore();
    }

private:
    const Window1* fenetre_;
};

QTableWidgetItem* cellule(const QString& texte) {
    auto* c = new QTableWidgetItem(texte);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return c;
}

// Appends a row with its caption and an empty count; returns its index.
// The name of the file a saved search's row was read from or stored in, on its caption's cell: two files
// may give one caption ("A.XML" and "A.xml").
constexpr int kRoleFichier = Qt::UserRole + 1;

int ajouterLigne(QTableWidget* sources, const QString& legende) {
    const int r = sources->rowCount();
    sources->insertRow(r);
    sources->setItem(r, 0, cellule(legende));
    sources->setItem(r, 1, cellule(QString()));
    return r;
}

} // namespace

bool Window1::EstEntete(int ligne) const {
    // By place, not by caption: a saved search may take a heading's name.
    return lbLibrarie_->item(ligne, 0) && (ligne == 0 || ligne == indiceRecherche);
}

void Window1::LBLibrarie_Open() {
    lbLibrarie_->setItemDelegate(new DessinSources(this, lbLibrarie_));
    CouleursLisibles::Fond(lbLibrarie_, QColor(0x33, 0x33, 0x33));
    lbLibrarie_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The saved searches' counts still to make follow their rows as rows are taken out or put in before.
    connect(lbLibrarie_->model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int premiere, int derniere) {
                if (premiere < prochainCompte_)
                    prochainCompte_ -= std::min(prochainCompte_, derniere + 1) - premiere;
            });
    connect(lbLibrarie_->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int premiere, int derniere) {
                if (premiere < prochainCompte_)
                    prochainCompte_ += derniere - premiere + 1;
            });
    ajouterLigne(lbLibrarie_, lsCommuns::kLibrairieFilmotheque());
    const QString legendes[] = {lsCommuns::kTousMesFilms(), lsCommuns::kFilmsNonVus(),
                                lsCommuns::kPretsEnCours(), lsPrincipal::kDerniersAjouts()};
    const bool sorties = profilBooleen("preferences_generales/afficher_sorties");
    for (int ligne = 1; ligne <= 4; ++ligne) {
        const int r = ajouterLigne(lbLibrarie_, legendes[ligne - 1]);
        // The latest additions leave the films taken out aside until a database is connected.
        DefinirRechercheLigne(r, RechercheVueFixe(ligne, ligne < 4 && sorties,
                                                  Commun::currentDB ? Commun::currentDB->lastID : 0));
    }
    indiceDerniereRecherche = ajouterLigne(lbLibrarie_, lsCommuns::kDerniereRecherche());
    indiceRecherche = ajouterLigne(lbLibrarie_, lsCommuns::kLibrairieRecherches());
    InitialiseListeRecherche();
}

bool Window1::LBLibrarie_CellClick(int ligne) {
    lbListe_->setFocus();
    if (ligne < 0) {
        efRechercheListe_->clear();
        return false;
    }
    // A heading, or "Last search" before any one-off search, shows no view: the click is refused, and the
    // quick search that narrows the view shown stays.
    mrtDBSearch* recherche = RechercheLigne(ligne);
    if (!recherche)
        return true;
    efRechercheListe_->clear();
    LBListeMiseAJour(recherche);
    ligneAppuyee_ = ligne;
    return false;
}

void Window1::LBLibrarie_Relache() {
    const int appuyee = std::exchange(ligneAppuyee_, -1);
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    const int ligne = choisie.isEmpty() ? -1 : choisie.first().row();
    if (appuyee < 0 || ligne == appuyee)
        return;
    if (mrtDBSearch* recherche = RechercheLigne(ligne))
        LBListeMiseAJour(recherche);
}

void Window1::LBLibrarie_Fleche(int pas) {
    int ligne = lbLibrarie_->currentRow() + pas;
    while (ligne >= 0 && ligne < lbLibrarie_->rowCount() && !RechercheLigne(ligne))
        ligne += pas;
    if (ligne < 0 || ligne >= lbLibrarie_->rowCount())
        return;
    lbLibrarie_->selectRow(ligne);
    lbLibrarie_->scrollToItem(lbLibrarie_->item(ligne, 0));
    if (mrtDBSearch* recherche = RechercheLigne(ligne))
        LBListeMiseAJour(recherche);
}

void Window1::LBLibrarie_Change() {
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    const int ligne = choisie.isEmpty() ? -1 : choisie.first().row();
    // No row, or one that shows no view (chosen by another button, or dragged onto): the row of the view
    // shown stays selected, so the quick search and the list's refreshes keep to that view.
    if (!RechercheLigne(ligne)) {
        if (ligne != currentLibrairieIndex && RechercheLigne(currentLibrairieIndex)) {
            // The view shown stays, and the quick search that narrows it with it.
            const QScopedValueRollback garde(vueReprise_, true);
            lbLibrarie_->selectRow(currentLibrairieIndex);
        } else if (ligne >= 0) {
            lbLibrarie_->clearSelection();
        }
        return;
    }
    if (vueReprise_ && ligne == currentLibrairieIndex)
        return;
    efRechercheListe_->clear();
    currentLibrairieIndex = ligne;
    Event_EnableMenuItems();
}

QMenu* Window1::LBLibrarie_ConstructContextualMenu() {
    auto* menu = new QMenu(this);
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    const bool sauvee = !choisie.isEmpty() && choisie.first().row() > indiceRecherche;
    const auto item = [menu](const QString& texte, const char* tag, bool actif) {
        QAction* a = menu->addAction(texte);
        a->setData(QString::fromLatin1(tag));
        a->setEnabled(actif);
    };
    item(lsPrincipal::kNouvelleRecherche(), "Nouvelle Recherche", true);
    item(lsPrincipal::kModifierCetteRecherche(), "Modifier Recherche", sauvee);
    item(lsPrincipal::kSupprimerCetteRecherche(), "Supprimer Recherche", sauvee);
    return menu;
}

void Window1::LBLibrarie_ContextualMenuAction(const QString& tag) {
    if (tag.compare(QStringLiteral("Nouvelle Recherche"), Qt::CaseInsensitive) == 0) {
        AjouterSmartSearch();
    } else if (tag.compare(QStringLiteral("Supprimer Recherche"), Qt::CaseInsensitive) == 0) {
        SupprimerSmartSearch();
    } else if (tag.compare(QStringLiteral("Modifier Recherche"), Qt::CaseInsensitive) == 0) {
        const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
        if (choisie.isEmpty() || !disponible(Fenetres::kRechercheAvancee))
            return;
        const int ligne = choisie.first().row();
        const auto it = recherches_.find(ligne);
        if (it == recherches_.end() || !it->second)
            return;
        // The editor works on a copy: only a saved search replaces the row's own.
        auto recherche = std::make_shared<mrtDBSearch>(*it->second);
        QString fichier;
        const int resultat = editerRecherche(*recherche, ligne, &fichier);
        if (resultat == 1) {
            AfficherRechercheUnique(recherche);
        } else if (resultat == 2) {
            DefinirRechercheLigne(ligne, recherche);
            DefinirRechercheLigne(indiceDerniereRecherche, recherche);
            lbLibrarie_->item(ligne, 0)->setText(recherche->name);
            lbLibrarie_->item(ligne, 0)->setData(kRoleFichier, fichier);
            LBListeMiseAJour(recherche.get());
            MaJCompteurs();
        }
    }
}

void Window1::AfficherRechercheUnique(std::shared_ptr<mrtDBSearch> recherche) {
    mrtDBSearch* brute = recherche.get();
    DefinirRechercheLigne(indiceDerniereRecherche, std::move(recherche));
    lbLibrarie_->selectRow(indiceDerniereRecherche);
    LBListeMiseAJour(brute);
    MaJCompteurs();
}

void Window1::InitialiseListeRecherche() {
    const QString dossier = reglages_.DossierRecherches();
    if (dossier.isEmpty())
        return;
    if (QString cause; !CreerDossier(dossier, &cause)) {
        alerte(lsCommuns::kFichierIntrouvable() + QStringLiteral("\r\r") +
               Commun::LibelleDynamique(lsPrincipal::kDossierRecherchesNonCree(),
                                        QDir::toNativeSeparators(dossier), cause));
        return;
    }
    std::vector<std::pair<QString, std::shared_ptr<mrtDBSearch>>> lues;
    const QFileInfoList fichiers =
        QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : fichiers) {
        const QString nom = f.fileName();
        if (nom.size() <= 4 || nom.right(4).toUpper() != QStringLiteral(".XML"))
            continue;
        auto recherche = std::make_shared<mrtDBSearch>();
        QString erreur;
        const bool ok = mrtDBSearch::LectureRecherche(f.filePath(), *recherche, &erreur);
        if (!ok) {
            afficherErreur(0, MPref2::kPrefsFichierIncorrect(), erreur);
            continue;
        }
        // A file without its own name is named as the list shows it: its messages say which search.
        if (recherche->name.isEmpty())
            recherche->name = nom.left(nom.size() - 4);
        lues.emplace_back(nom, std::move(recherche));
    }
    // By caption, the file's name without its extension, as a reader orders words: accents and case aside.
    std::stable_sort(lues.begin(), lues.end(), [](const auto& a, const auto& b) {
        const QStringView na = QStringView(a.first).chopped(4), nb = QStringView(b.first).chopped(4);
        const int r = mrtDBDisplay::CompareFolded(na, nb);
        return (r != 0 ? r : na.compare(nb, Qt::CaseInsensitive)) < 0;
    });
    for (auto& [nom, recherche] : lues) {
        const int r = ajouterLigne(lbLibrarie_, nom.left(nom.size() - 4));
        lbLibrarie_->item(r, 0)->setData(kRoleFichier, nom);
        DefinirRechercheLigne(r, std::move(recherche));
    }
}

void Window1::AjouterSmartSearch() {
    if (!disponible(Fenetres::kRechercheAvancee))
        return;
    auto recherche = std::make_shared<mrtDBSearch>();
    QString fichier;
    const int resultat = editerRecherche(*recherche, -1, &fichier);
    if (resultat == 1) {
        AfficherRechercheUnique(recherche);
    } else if (resultat == 2) {
        DefinirRechercheLigne(indiceDerniereRecherche, recherche);
        const int r = ajouterLigne(lbLibrarie_, recherche->name);
        lbLibrarie_->item(r, 0)->setData(kRoleFichier, fichier);
        DefinirRechercheLigne(r, recherche);
        lbLibrarie_->selectRow(r);
        LBListeMiseAJour(recherche.get());
        MaJCompteurs();
    }
}

namespace {

// The saved-search file of a caption: "<caption>.XML", or a file whose extension differs in letter case.
QString fichierRecherche(const QString& dossier, const QString& legende) {
    const QString exact = QDir(dossier).filePath(legende + QStringLiteral(".XML"));
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : fichiers) {
        if (f.fileName().size() == legende.size() + 4 && f.fileName().startsWith(legende) &&
            f.fileName().right(4).toUpper() == QStringLiteral(".XML"))
            return f.filePath();
    }
    return exact;
}

// The file of a saved search's row: the one it was read from or stored in, else the one of its caption.
QString fichierDeLigne(const QTableWidget* sources, const QString& dossier, int ligne) {
    const QTableWidgetItem* cellule = sources->item(ligne, 0);
    if (!cellule)
        return {};
    const QString nom = cellule->data(kRoleFichier).toString();
    return nom.isEmpty() ? fichierRecherche(dossier, cellule->text()) : QDir(dossier).filePath(nom);
}

} // namespace

void Window1::SupprimerSmartSearch() {
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    if (choisie.isEmpty() || choisie.first().row() <= indiceRecherche)
        return;
    const int ligne = choisie.first().row();
    const QString legende = lbLibrarie_->item(ligne, 0)->text();
    const auto demander = [this](const QString& message, const QString& explication) {
        if (ConfirmerSuppression)
            return ConfirmerSuppression(message, explication);
        QMessageBox boite(QMessageBox::Warning, windowTitle(), message, QMessageBox::NoButton, this);
        boite.setInformativeText(explication);
        QPushButton* garder = boite.addButton(lsCommuns::kNePasSupprimer(), QMessageBox::RejectRole);
        QPushButton* supprimer = boite.addButton(lsCommuns::kSupprimer(), QMessageBox::DestructiveRole);
        boite.setDefaultButton(garder);
        boite.setWindowModality(Qt::WindowModal);
        boite.exec();
        return boite.clickedButton() == supprimer;
    };
    const QString message =
        Commun::LibelleDynamique(lsPrincipal::kConfirmerSuppressionDefinitive(), u'\'' + legende + u'\'');
    QStringList profils;
    for (const QString& p : reglages_.Profils()) {
        if (reglages_.ValeurProfil(QStringLiteral("publication/liste_defaut"), p)
                .toString()
                .compare(legende, Qt::CaseInsensitive) == 0)
            profils << p;
    }
    if (!profils.isEmpty() && !demander(message, lsPrincipal::kRechercheUtiliseeEnPublication() + QChar(13) +
                                                     QChar(13) + profils.join(QStringLiteral(", "))))
        return;

    const QString dossier = reglages_.DossierRecherches();
    if (!dossier.isEmpty()) {
        const QString fichier = fichierDeLigne(lbLibrarie_, dossier, ligne);
        const int code = services_.MoveToTrash ? services_.MoveToTrash(fichier) : 1000;
        // A file that the Trash refuses is deleted for good only when the user agrees.
        if (code != 0 && QFileInfo::exists(fichier)) {
            if (!demander(message, QString()))
                return;
            if (QFile f(fichier); !f.remove()) {
                alerte(Commun::LibelleDynamique(lsPrincipal::kRechercheNonSupprimee(),
                                                QDir::toNativeSeparators(fichier), f.errorString()));
                return;
            }
        }
    }

    lbLibrarie_->removeRow(ligne);
    // The searches of the rows after it move up with their rows.
    std::map<int, std::shared_ptr<mrtDBSearch>> decalees;
    for (auto& [r, s] : recherches_) {
        if (r < ligne)
            decalees[r] = std::move(s);
        else if (r > ligne)
            decalees[r - 1] = std::move(s);
    }
    recherches_ = std::move(decalees);
    lbLibrarie_->selectRow(1);
    LBListeMiseAJour(RechercheLigne(1));
    lbListe_->setFocus();
}

int Window1::editerRecherche(mrtDBSearch& recherche, int ligneSauvee, QString* fichier) {
    DemandeFenetre demande;
    DemandeRechercheAvancee& d = demande.Requete<DemandeRechercheAvancee>();
    d.recherche = &recherche;
    // The names a saved search may not take, and the file of the saved search being edited.
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    const int ligne = choisie.isEmpty() ? -1 : choisie.first().row();
    for (int r = indiceDerniereRecherche; r >= 0 && r < lbLibrarie_->rowCount(); ++r)
        d.nomsRecherches << (lbLibrarie_->item(r, 0) ? lbLibrarie_->item(r, 0)->text() : QString());
    if (ligne >= indiceDerniereRecherche)
        d.ligneRecherche = ligne - indiceDerniereRecherche;
    const QString dossier = reglages_.DossierRecherches();
    if (ligneSauvee > indiceRecherche && ligneSauvee < lbLibrarie_->rowCount() && !dossier.isEmpty())
        d.fichierRecherche = QFileInfo(fichierDeLigne(lbLibrarie_, dossier, ligneSauvee)).fileName();
    ouvrir(Fenetres::kRechercheAvancee, demande);
    if (d.resultat == 2 && fichier)
        *fichier = d.fichierRecherche;
    return d.resultat;
}
