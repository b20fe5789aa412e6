#include "FermeurDialogues.h"
#include "FixturePreferences.h"

#include "core/TexteMenu.h"
#include "preferences/PagesPreferences.h"
#include "preferences/TextesPreferences.h"
#include "preferences/gui/WPrefs3.h"
#include "preferences/gui/wProfil.h"
#include "scripts/SourcesRecherche.h"
#include "support/ClavierFenetres.h"
#include "support/DisquePlein.h"
#include "support/MagasinTrace.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// The preferences window with its dialogs answered by the test.
class PageProfils : public FixturePreferences {
protected:
    std::unique_ptr<WPrefs3> ouvrir() {
        WPrefs3::Services s;
        s.session.rapport = [this](qint64, const QString& titre, const QString& detail) {
            erreurs_ << titre + u'|' + detail;
        };
        s.session.versCorbeille = [this](const QString& chemin) {
            corbeille_ << chemin;
            return QFile::remove(chemin);
        };
        s.nouveauProfil = [this](QWidget*, const QString& nom, QString& type, QString& emplacement,
                                 QString& dossier) {
            proposes_ << nom;
            type = typeNouveau_;
            emplacement = dossierNouveau_.isEmpty() ? QStringLiteral("Interne") : QStringLiteral("Externe");
            if (!dossierNouveau_.isEmpty())
                dossier = dossierNouveau_;
            return nomNouveau_;
        };
        s.confirmerSuppression = [this](QWidget*, bool interne) {
            avertissements_ << interne;
            return confirmer_;
        };
        s.alerte = [this](QWidget*, const QString& m) { alertes_ << m; };
        if (!choisisseursReels_) {
            s.choisirDossier = [this](QWidget*, const QString&, const QString&) { return dossierChoisi_; };
            s.choisirFichier = [this](QWidget*, const QString&) { return fichierChoisi_; };
        }
        s.ouvrirAdresse = [this](const QUrl& u) { adresses_ << u.toString(); };
        s.magasin = magasin_;
        return std::make_unique<WPrefs3>(0, std::move(s));
    }
    static QStringList lignes(const WPrefs3& w) {
        QStringList l;
        for (int i = 0; i < w.LBProfils()->rowCount(); ++i)
            l << w.LBProfils()->item(i, 0)->text();
        return l;
    }
    static void selectionner(WPrefs3& w, const QString& nom) {
        for (int i = 1; i < w.LBProfils()->rowCount(); ++i) {
            if (w.LBProfils()->item(i, 0)->text() == nom)
                w.LBProfils()->setCurrentCell(i, 0);
        }
    }
    // A click on the profile's row, as a user selects it.
    static void cliquer(WPrefs3& w, const QString& nom) {
        QTableWidget* liste = w.LBProfils();
        const QList<QTableWidgetItem*> trouves =
            liste->findItems(nom, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_EQ(trouves.size(), 1) << nom.toStdString();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(trouves.first()).center());
    }
    static void cliquerOnglet(WPrefs3& w, int onglet) {
        QTabBar* barre = w.TabPanel1()->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(onglet).center());
        ASSERT_EQ(w.TabPanel1()->currentIndex(), onglet);
    }
    static QString valeur(const char* cle, const QString& profil) {
        return MPref2::PreferencesGetProfilValue(QString::fromLatin1(cle), profil).toString();
    }

    QString nomNouveau_;
    QString typeNouveau_ = QStringLiteral("LocalSQL");
    QString dossierNouveau_;
    QStringList proposes_;
    bool confirmer_ = true;
    QList<bool> avertissements_;
    QStringList alertes_;
    QString dossierChoisi_;
    QString fichierChoisi_;
    QStringList adresses_;
    MagasinProfils* magasin_ = nullptr;
    // The program's own folder chooser instead of the test's answer.
    bool choisisseursReels_ = false;
};

} // namespace

TEST_F(PageProfils, NouveauProfilPuisAnnuler) {
    auto w = ouvrir();
    nomNouveau_ = QStringLiteral("Salon");
    typeNouveau_ = QStringLiteral("MySQL");
    w->PBAddProfile()->click();
    EXPECT_EQ(proposes_, QStringList{QStringLiteral("Default (1)")});
    EXPECT_EQ(lignes(*w).size(), 4);
    EXPECT_EQ(lignes(*w).last(), QStringLiteral("Salon"));
    EXPECT_EQ(w->LBProfils()->currentRow(), 3);
    EXPECT_EQ(w->dernierProfil, QStringLiteral("Salon"));
    EXPECT_TRUE(w->RBMySQL()->isChecked());
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 0);

    // An SQLite one made next gets its own file, which Cancel takes away with the profile.
    nomNouveau_ = QStringLiteral("Cave");
    typeNouveau_ = QStringLiteral("LocalSQL");
    w->PBAddProfile()->click();
    const QString fichier = valeur("database/filename", QStringLiteral("Cave"));
    EXPECT_TRUE(QFileInfo::exists(fichier));
    EXPECT_EQ(w->PagePanel1()->currentIndex(), 1);
    w->PBAnnuler()->click();
    EXPECT_FALSE(MPref2::PreferencesProfilExists(QStringLiteral("Salon")));
    EXPECT_FALSE(MPref2::PreferencesProfilExists(QStringLiteral("Cave")));
    EXPECT_FALSE(QFileInfo::exists(fichier));

    // A cancelled dialog changes nothing.
    auto w2 = ouvrir();
    nomNouveau_.clear();
    w2->PBAddProfile()->click();
    EXPECT_EQ(lignes(*w2).size(), 3);
}

TEST_F(PageProfils, DupliquerDonneUnNouveauFichier) {
    auto w = ouvrir();
    w->EFSupport()->setText(QStringLiteral("Blu-ray"));
    w->PBDupliquer()->click();
    EXPECT_EQ(lignes(*w).last(), QStringLiteral("Maison.1"));
    EXPECT_EQ(w->dernierProfil, QStringLiteral("Maison.1"));
    // The copy holds what the tabs showed, in a database of its own.
    EXPECT_EQ(valeur("preferences_generales/support", QStringLiteral("Maison.1")), QStringLiteral("Blu-ray"));
    const QString copie = valeur("database/filename", QStringLiteral("Maison.1"));
    EXPECT_NE(copie, valeur("database/filename", QStringLiteral("Maison")));
    EXPECT_TRUE(QFileInfo::exists(copie));

    // The rename in place that follows.
    const int ligne = w->LBProfils()->rowCount() - 1;
    w->LBProfils()->item(ligne, 0)->setText(QStringLiteral("Bureau"));
    w->LBProfils_CellAction(ligne);
    EXPECT_EQ(w->LBProfils()->item(ligne, 0)->text(), QStringLiteral("Maison.1"));
    ASSERT_EQ(erreurs_.size(), 1);
    EXPECT_TRUE(erreurs_.first().contains(QStringLiteral("The profile name 'Bureau' is already used.")));
    w->LBProfils()->item(ligne, 0)->setText(QStringLiteral("Grenier"));
    w->LBProfils_CellAction(ligne);
    EXPECT_TRUE(MPref2::PreferencesProfilExists(QStringLiteral("Grenier")));
    EXPECT_FALSE(MPref2::PreferencesProfilExists(QStringLiteral("Maison.1")));
    EXPECT_EQ(w->dernierProfil, QStringLiteral("Grenier"));
}

// Duplicate highlights the copy, whose settings the tabs then show, never its source. The copy has none
// of its source's secrets: a MySQL copy shows its password field empty, to be typed again.
TEST_F(PageProfils, DupliquerSurligneLaCopie) {
    for (const auto& [cle, v] : {std::pair{"database/type", "MySQL"}, std::pair{"database/host", "srv"},
                                 std::pair{"database/base", "films"}, std::pair{"database/password", "pw"}})
        MPref2::PreferencesSetProfilValue(QLatin1String(cle), QString::fromUtf8(v), QStringLiteral("Bureau"));
    ecrireFichiers();
    struct Cas {
        const char* source;
        bool mysql;
    };
    for (const Cas& c : {Cas{"Maison", false}, Cas{"Bureau", true}}) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromLatin1(c.source);
        auto w = ouvrir();
        w->show();
        cliquer(*w, source);
        ASSERT_EQ(w->dernierProfil, source);
        if (c.mysql) {
            ASSERT_EQ(w->EFDBPassword()->text(), QStringLiteral("pw"));
        }
        QTest::mouseClick(w->PBDupliquer(), Qt::LeftButton);

        const QString copie = source + QStringLiteral(".1");
        QTableWidget* liste = w->LBProfils();
        const int derniere = liste->rowCount() - 1;
        EXPECT_EQ(liste->item(derniere, 0)->text(), copie);
        EXPECT_EQ(liste->currentRow(), derniere);
        ASSERT_EQ(liste->selectedItems().size(), 1);
        EXPECT_EQ(liste->selectedItems().first()->text(), copie);
        EXPECT_EQ(w->dernierProfil, copie);
        EXPECT_EQ(w->TabPanel1()->currentIndex(), 0);
        EXPECT_EQ(w->RBMySQL()->isChecked(), c.mysql);
        if (c.mysql) {
            EXPECT_EQ(w->EFDBHote()->text(), QStringLiteral("srv"));
            EXPECT_EQ(w->EFDBPassword()->text(), QStringLiteral("pw"));
        }
        // The name is open for editing; Return keeps it, and the copy stays the profile shown.
        auto* editeur = liste->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editeur);
        QTest::keyClick(editeur, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(liste->currentRow(), derniere);
        EXPECT_EQ(w->dernierProfil, copie);
        EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    }
}

// "+" keeps what was changed on the tabs of the profile shown until then, as Duplicate does.
TEST_F(PageProfils, PlusGardeLesChangementsDesOnglets) {
    auto w = ouvrir();
    w->show();
    ASSERT_EQ(w->dernierProfil, QStringLiteral("Maison"));
    cliquerOnglet(*w, 1);
    QTest::keyClicks(w->EFSupport(), QStringLiteral("Blu-ray"));
    nomNouveau_ = QStringLiteral("Salon");
    QTest::mouseClick(w->PBAddProfile(), Qt::LeftButton);
    EXPECT_EQ(w->dernierProfil, QStringLiteral("Salon"));
    EXPECT_EQ(valeur("preferences_generales/support", QStringLiteral("Maison")), QStringLiteral("Blu-ray"));
    EXPECT_TRUE(valeur("preferences_generales/support", QStringLiteral("Salon")).isEmpty());

    cliquer(*w, QStringLiteral("Maison"));
    cliquerOnglet(*w, 1);
    EXPECT_EQ(w->EFSupport()->text(), QStringLiteral("Blu-ray"));
    QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_EQ(valeur("preferences_generales/support", QStringLiteral("Maison")), QStringLiteral("Blu-ray"));
}

// The restore's file chooser opens on the folder the backups went to, when it still is one.
TEST_F(PageProfils, RestaurerOuvreLeDossierDesSauvegardes) {
    choisisseursReels_ = true;
    const QString sauvegardes = dossier_.filePath(QStringLiteral("sauvegardes"));
    ASSERT_TRUE(QDir().mkpath(sauvegardes));
    const auto canonique = [](const QString& chemin) { return QFileInfo(chemin).canonicalFilePath(); };
    struct Cas {
        QString reglage;
        QString ouvert;
    };
    const Cas cas[] = {{sauvegardes, sauvegardes},
                       {dossier_.filePath(QStringLiteral("disparu")), QDir::homePath()},
                       {QString(), QDir::homePath()}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reglage.toStdString());
        MPref2::PreferencesSetGlobalValue(QStringLiteral("repertoire_sauvegarde"), c.reglage);
        ecrireFichiers();
        auto w = ouvrir();
        w->show();
        ASSERT_EQ(Commun::TexteSansMarque(w->PBRestaurerBase()->text()), QStringLiteral("Restore"));
        FermeurDialogues fermeur;
        QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
        ASSERT_EQ(fermeur.vus.size(), 1);
        EXPECT_EQ(fermeur.vus[0].classe, QStringLiteral("QFileDialog"));
        EXPECT_EQ(fermeur.vus[0].titre, QStringLiteral("Restore"));
        EXPECT_EQ(canonique(fermeur.vus[0].dossier), canonique(c.ouvert));
        // Cancelled: nothing is said.
        EXPECT_TRUE(alertes_.isEmpty());
    }
}

// The backup's folder chooser reads "Backup" in its title, its prompt and its action button.
TEST_F(PageProfils, LeDossierDeSauvegardeSeChoisitParBackup) {
    choisisseursReels_ = true;
    const QString sauvegardes = dossier_.filePath(QStringLiteral("sauvegardes"));
    ASSERT_TRUE(QDir().mkpath(sauvegardes));
    MPref2::PreferencesSetGlobalValue(QStringLiteral("repertoire_sauvegarde"), sauvegardes);
    ecrireFichiers();
    for (const auto& [langue, texte] : {std::pair{"en", "Backup"}, std::pair{"fr", "Sauvegarde"}}) {
        SCOPED_TRACE(langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(langue));
        alertes_.clear();
        auto w = ouvrir();
        w->show();
        FermeurDialogues fermeur;
        QTest::mouseClick(w->PBSauvegarderBase(), Qt::LeftButton);
        ASSERT_EQ(fermeur.vus.size(), 1);
        const FermeurDialogues::Vu& vu = fermeur.vus[0];
        EXPECT_EQ(vu.classe, QStringLiteral("QFileDialog"));
        EXPECT_EQ(vu.action, QString::fromUtf8(texte));
        EXPECT_EQ(vu.titre, QString::fromUtf8(texte));
        EXPECT_EQ(vu.invite, QString::fromUtf8(texte));
        EXPECT_EQ(QFileInfo(vu.dossier).canonicalFilePath(), QFileInfo(sauvegardes).canonicalFilePath());
        EXPECT_EQ(alertes_.size(), 1); // the backup was not made
    }
}

// The backup's folder chooser opens on a folder that exists, with nothing typed in its name field: the
// saved backup folder, else Documents, else the home folder.
TEST_F(PageProfils, LeDossierDeSauvegardeSOuvreSurUnDossierQuiExiste) {
    choisisseursReels_ = true;
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    const testsupport::Env home("HOME", QFile::encodeName(maison.path()));
    const testsupport::Env config("XDG_CONFIG_HOME",
                                  QFile::encodeName(maison.filePath(QStringLiteral(".config"))));
    const QString sauvegardes = dossier_.filePath(QStringLiteral("sauvegardes"));
    ASSERT_TRUE(QDir().mkpath(sauvegardes));
    const QString disparu = dossier_.filePath(QStringLiteral("disparu"));
    const QString documents = maison.filePath(QStringLiteral("Documents"));
    struct Cas {
        QString reglage;
        bool documents;
        QString ouvert;
    };
    const Cas cas[] = {{sauvegardes, true, sauvegardes},
                       {disparu, true, documents},
                       {disparu, false, maison.path()},
                       {QString(), false, maison.path()}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.reglage.toStdString() + (c.documents ? " with Documents" : " without Documents"));
        if (c.documents)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            QDir(documents).removeRecursively();
        MPref2::PreferencesSetGlobalValue(QStringLiteral("repertoire_sauvegarde"), c.reglage);
        ecrireFichiers();
        auto w = ouvrir();
        w->show();
        FermeurDialogues fermeur;
        QTest::mouseClick(w->PBSauvegarderBase(), Qt::LeftButton);
        ASSERT_EQ(fermeur.vus.size(), 1);
        EXPECT_EQ(QFileInfo(fermeur.vus[0].dossier).canonicalFilePath(),
                  QFileInfo(c.ouvert).canonicalFilePath());
        EXPECT_EQ(fermeur.vus[0].saisie.toStdString(), "");
        EXPECT_TRUE(fermeur.vus[0].actionPermise);
    }
}

// A backup that fails says, after the warning, which database could not be copied to which file and
// folder, and why, in the interface's language.
TEST_F(PageProfils, UneSauvegardeQuiEchoueDitPourquoi) {
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    disque.Remplir();
    testsupport::DossierLectureSeule lectureSeule;
    ASSERT_TRUE(lectureSeule.Pret());
    const QString disparu = dossier_.filePath(QStringLiteral("disparu"));
    const QString base = QDir::toNativeSeparators(valeur("database/filename", QStringLiteral("Maison")));
    const QString avant = valeur("database/lastbackup", QStringLiteral("Maison"));
    const auto copie = [&base](const QString& dossier, const QString& cause) {
        return QStringLiteral("The database '%1' could not be copied to 'backup_Maison_.*01\\.data' in the "
                              "folder '%2': %3")
            .arg(QRegularExpression::escape(base),
                 QRegularExpression::escape(QDir::toNativeSeparators(dossier)),
                 QRegularExpression::escape(cause));
    };
    struct Cas {
        const char* langue;
        QString dossier;
        QString attendu; // after the warning and a blank line
    };
    const Cas cas[] = {
        {"en", disque.Dossier(), copie(disque.Dossier(), QStringLiteral("the disk is full."))},
        {"en", lectureSeule.Dossier(),
         copie(lectureSeule.Dossier(), QStringLiteral("the folder does not allow writing."))},
        {"en", disparu,
         QRegularExpression::escape(
             QStringLiteral("The folder '%1' was not found").arg(QDir::toNativeSeparators(disparu)))},
        {"fr", disque.Dossier(),
         QStringLiteral("La base « %1 » n'a pas pu être copiée vers « backup_Maison_.*01\\.data » dans le "
                        "dossier « %2 » : le disque est plein\\.")
             .arg(QRegularExpression::escape(base), QRegularExpression::escape(disque.Dossier()))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dossier.toStdString() + ' ' + c.langue);
        testsupport::ForcedLanguage forcee(QString::fromLatin1(c.langue));
        alertes_.clear();
        dossierChoisi_ = c.dossier;
        auto w = ouvrir();
        w->show();
        QTest::mouseClick(w->PBSauvegarderBase(), Qt::LeftButton);
        ASSERT_EQ(alertes_.size(), 1);
        const QString avertissement =
            c.langue == std::string_view("fr")
                ? QStringLiteral("ATTENTION : la sauvegarde n'a pas pu être effectuée")
                : QStringLiteral("WARNING : The backup could not be performed");
        EXPECT_TRUE(QRegularExpression(
                        QRegularExpression::anchoredPattern(
                            QRegularExpression::escape(avertissement + QStringLiteral("\n\n")) + c.attendu))
                        .match(alertes_[0])
                        .hasMatch())
            << alertes_[0].toStdString();
        EXPECT_EQ(valeur("database/lastbackup", QStringLiteral("Maison")), avant);
    }
}

// The page changes the profiles through the store it is handed, and Cancel takes them back there.
TEST_F(PageProfils, ParLeMagasinRemis) {
    MagasinTrace magasin;
    magasin_ = &magasin;
    auto w = ouvrir();
    EXPECT_EQ(magasin.Debutant(QStringLiteral("Lire")).size(), 1);
    nomNouveau_ = QStringLiteral("Cave");
    w->PBAddProfile()->click();
    w->PBDupliquer()->click();
    const int ligne = w->LBProfils()->rowCount() - 1;
    w->LBProfils()->item(ligne, 0)->setText(QStringLiteral("Grenier"));
    w->LBProfils_CellAction(ligne);
    selectionner(*w, QStringLiteral("Grenier"));
    w->PBRemoveProfile()->click();
    EXPECT_EQ(magasin.Debutant(QStringLiteral("CreerProfil")),
              QStringList{QStringLiteral("CreerProfil Cave")});
    EXPECT_EQ(magasin.Debutant(QStringLiteral("DupliquerProfil")),
              QStringList{QStringLiteral("DupliquerProfil Cave")});
    EXPECT_EQ(magasin.Debutant(QStringLiteral("RenommerProfil")),
              QStringList{QStringLiteral("RenommerProfil Cave.1>Grenier")});
    EXPECT_EQ(magasin.Debutant(QStringLiteral("SupprimerProfil")),
              QStringList{QStringLiteral("SupprimerProfil Grenier")});
    w->PBAnnuler()->click();
    EXPECT_TRUE(magasin.operations.contains(QStringLiteral("RestaurerListes")));
    EXPECT_FALSE(MPref2::PreferencesProfilExists(QStringLiteral("Cave")));
}

TEST_F(PageProfils, LesOngletsSuiventLaSelection) {
    auto w = ouvrir();
    w->EFSupport()->setText(QStringLiteral("DVD"));
    w->PMFormatDates()->setCurrentIndex(0);
    w->TabPanel1()->setCurrentIndex(2);
    selectionner(*w, QStringLiteral("Bureau"));
    EXPECT_EQ(w->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(valeur("preferences_generales/support", QStringLiteral("Maison")), QStringLiteral("DVD"));
    EXPECT_EQ(valeur("preferences_generales/format_dates", QStringLiteral("Maison")),
              QStringLiteral("JJ/MM/AAAA"));
    EXPECT_TRUE(w->EFSupport()->text().isEmpty());
    selectionner(*w, QStringLiteral("Maison"));
    EXPECT_EQ(w->EFSupport()->text(), QStringLiteral("DVD"));
    EXPECT_EQ(w->PMFormatDates()->currentIndex(), 0);

    // The heading row is never the selection: asking for it leaves the profile chosen.
    selectionner(*w, QStringLiteral("Bureau"));
    ASSERT_EQ(w->LBProfils()->item(1, 0)->text(), QStringLiteral("Bureau"));
    w->LBProfils()->setCurrentCell(0, 0);
    EXPECT_EQ(w->LBProfils()->currentRow(), 1);

    // Article forms: enabled with their check box only, the choice kept.
    w->RBTitreArticleMode1()->setChecked(true);
    for (const bool coche : {false, true, false}) {
        w->CBAfficherLesArticlesALaFin()->setChecked(coche);
        EXPECT_EQ(w->RBTitreArticleMode1()->isEnabled(), coche);
        EXPECT_EQ(w->STAfficher()->isEnabled(), coche);
        EXPECT_TRUE(w->RBTitreArticleMode1()->isChecked());
    }
}

// A click on any cell of a side list's heading row, its margin included, leaves the row chosen.
TEST_F(PageProfils, LEnTeteNeSeChoisitDansAucuneColonne) {
    auto w = ouvrir();
    w->show();
    const std::pair<QTableWidget*, int> listes[] = {{w->LBProfils(), PagesPreferences::kProfils},
                                                    {w->LBListeReglages(), PagesPreferences::kReglageListe}};
    for (const auto& [liste, page] : listes) {
        SCOPED_TRACE(liste->objectName().toStdString());
        w->PPPrefs()->setCurrentIndex(page);
        const int avant = liste->currentRow();
        ASSERT_GE(avant, 1);
        ASSERT_GE(liste->columnCount(), 2);
        for (int c = 0; c < liste->columnCount(); ++c) {
            const QModelIndex entete = liste->model()->index(0, c);
            EXPECT_FALSE(liste->model()->flags(entete) & Qt::ItemIsSelectable) << c;
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(entete).center());
            EXPECT_EQ(liste->currentRow(), avant) << c;
        }
    }
    EXPECT_EQ(w->dernierProfil, QStringLiteral("Maison"));
}

// A side list reads as a list of one column: End and Home go to its last and first names, Left and Right
// leave the row and the column as they are, and a click on the margin keeps the current cell on the names;
// a screen reader never stands on the empty margin.
TEST_F(PageProfils, UneListeDuCoteSeParcourtCommeUneColonne) {
    auto w = ouvrir();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const std::pair<QTableWidget*, int> listes[] = {{w->LBProfils(), PagesPreferences::kProfils},
                                                    {w->LBListeReglages(), PagesPreferences::kReglageListe}};
    for (const auto& [liste, page] : listes) {
        SCOPED_TRACE(liste->objectName().toStdString());
        w->PPPrefs()->setCurrentIndex(page);
        liste->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == liste; }));
        const int derniere = liste->rowCount() - 1;
        ASSERT_GE(derniere, 1);
        const struct {
            const char* nom;
            Qt::Key touche;
            int ligne;
        } cas[] = {{"End", Qt::Key_End, derniere},   {"Right", Qt::Key_Right, derniere},
                   {"Left", Qt::Key_Left, derniere}, {"Home", Qt::Key_Home, 1},
                   {"Right", Qt::Key_Right, 1},      {"End again", Qt::Key_End, derniere}};
        for (const auto& c : cas) {
            SCOPED_TRACE(c.nom);
            QTest::keyClick(liste, c.touche);
            EXPECT_EQ(liste->currentIndex(), liste->model()->index(c.ligne, 0));
            EXPECT_EQ(liste->currentRow(), c.ligne);
        }
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(liste->model()->index(1, 1)).center());
        EXPECT_EQ(liste->currentIndex(), liste->model()->index(1, 0));
    }
}

// From the keyboard alone: the Menu key, Shift+F10 and the window system's keyboard menu event open the
// profile list's menu once, at the bottom left of the current row, also with nothing selected: that row
// becomes the selection, and Rename opens its name. Escape closes the menu and leaves the window open.
TEST_F(PageProfils, LesTouchesDeMenuOuvrentLeMenuSurLeProfilCourant) {
    auto w = ouvrir();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTableWidget* liste = w->LBProfils();
    struct Cas {
        const char* nom;
        std::function<void()> presser;
        bool renommer; // Rename chosen, else Escape
    };
    // The Menu key last, whose release leaves no modifier held for the next tests.
    const Cas cas[] = {
        {"Shift+F10", [&] { QTest::keyClick(liste, Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"the keyboard menu event",
         [&] {
             QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), liste->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(liste, &e);
         },
         false},
        {"Menu", [&] { QTest::keyClick(liste, Qt::Key_Menu); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        selectionner(*w, QStringLiteral("Bureau"));
        const int ligne = liste->currentRow();
        ASSERT_EQ(liste->item(ligne, 0)->text(), QStringLiteral("Bureau"));
        liste->selectionModel()->clearSelection();
        ASSERT_FALSE(liste->selectionModel()->hasSelection());
        liste->setFocus(Qt::TabFocusReason);
        int menus = 0;
        QRect place, cellule;
        QStringList actives;
        QString premiere;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            ++menus;
            place = menu->geometry();
            const QRect r = liste->visualItemRect(liste->item(ligne, 0));
            cellule = QRect(liste->viewport()->mapToGlobal(r.topLeft()), r.size());
            for (QAction* a : menu->actions())
                if (a->isEnabled())
                    actives << a->data().toString();
            if (c.renommer) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                // Left alone, the menu comes to its first entry, which a screen reader says.
                QTest::qWaitFor([menu] { return menu->activeAction() != nullptr; });
                if (menu->activeAction())
                    premiere = menu->activeAction()->data().toString();
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        c.presser();
        QTest::qWait(50);
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(place.topLeft(), cellule.bottomLeft()) << "menu at " << place.x() << "," << place.y();
        EXPECT_EQ(actives, (QStringList{"Nouveau", "Renommer", "Dupliquer", "Supprimer"}));
        const QModelIndexList choisies = liste->selectionModel()->selectedRows();
        ASSERT_EQ(choisies.size(), 1);
        EXPECT_EQ(choisies.first().row(), ligne);
        EXPECT_TRUE(w->isVisible());
        auto* editeur = liste->viewport()->findChild<QLineEdit*>();
        if (c.renommer) {
            ASSERT_TRUE(editeur && editeur->isVisible());
            EXPECT_EQ(editeur->text(), QStringLiteral("Bureau"));
            // A screen reader hears what the field holds.
            EXPECT_EQ(editeur->accessibleName(), TextesPreferences::kNomDuProfil());
            QTest::keyClick(editeur, Qt::Key_Escape);
            QCoreApplication::processEvents();
        } else {
            EXPECT_FALSE(editeur && editeur->isVisible());
            EXPECT_EQ(premiere, QStringLiteral("Nouveau"));
        }
        EXPECT_EQ(w->dernierProfil, QStringLiteral("Bureau"));
    }
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

// A rename that changes only the letter case is kept, and OK makes it the active profile's name.
TEST_F(PageProfils, RenommerEnChangeantLaCasse) {
    auto w = ouvrir();
    w->show();
    selectionner(*w, QStringLiteral("Maison"));
    w->LBProfils_DoubleClick();
    auto* editeur = w->LBProfils()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editeur);
    editeur->setText(QStringLiteral("maison"));
    QTest::keyClick(editeur, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->dernierProfil, QStringLiteral("maison"));
    EXPECT_TRUE(lignes(*w).contains(QStringLiteral("maison")));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    w->PBOK()->click();
    EXPECT_TRUE(MPref2::PreferencesGetProfilList().contains(QStringLiteral("maison")));
    EXPECT_FALSE(MPref2::PreferencesGetProfilList().contains(QStringLiteral("Maison")));
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString(),
              QStringLiteral("maison"));
}

// A name typed with spaces around it is the name the row keeps: what follows on the row (OK, Remove,
// another row and back) acts on the profile the store renamed.
TEST_F(PageProfils, RenommerSansLesEspacesTapes) {
    enum class Suite { OK, RevenirSurLaLigne, Supprimer };
    const std::pair<Suite, const char*> cas[] = {
        {Suite::OK, "OK"}, {Suite::RevenirSurLaLigne, "another row and back"}, {Suite::Supprimer, "Remove"}};
    for (const auto& [suite, nom] : cas) {
        SCOPED_TRACE(nom);
        ecrireFichiers();
        auto w = ouvrir();
        w->show();
        cliquer(*w, QStringLiteral("Maison"));
        QTableWidget* liste = w->LBProfils();
        const QTableWidgetItem* ligne =
            liste->findItems(QStringLiteral("Maison"), Qt::MatchFixedString | Qt::MatchCaseSensitive).first();
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(ligne).center());
        auto* editeur = liste->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editeur);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QStringLiteral(" Grenier "));
        QTest::keyClick(editeur, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(lignes(*w).contains(QStringLiteral("Grenier"))) << lignes(*w).join(u'|').toStdString();
        EXPECT_EQ(w->dernierProfil, QStringLiteral("Grenier"));
        EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();

        switch (suite) {
        case Suite::OK:
            break;
        case Suite::Supprimer:
            QTest::mouseClick(w->PBRemoveProfile(), Qt::LeftButton);
            EXPECT_EQ(lignes(*w), (QStringList{"PROFILES", "Bureau"}));
            break;
        case Suite::RevenirSurLaLigne:
            cliquer(*w, QStringLiteral("Bureau"));
            ASSERT_EQ(w->dernierProfil, QStringLiteral("Bureau"));
            cliquer(*w, QStringLiteral("Grenier"));
            EXPECT_EQ(w->dernierProfil, QStringLiteral("Grenier"));
            break;
        }
        QTest::mouseClick(w->PBOK(), Qt::LeftButton);
        const QStringList profils = MPref2::PreferencesGetProfilList();
        const QString defaut = MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
        if (suite == Suite::Supprimer) {
            EXPECT_EQ(profils, QStringList{QStringLiteral("Bureau")});
            EXPECT_EQ(defaut, QStringLiteral("Bureau"));
        } else {
            EXPECT_TRUE(profils.contains(QStringLiteral("Grenier"))) << profils.join(u'|').toStdString();
            EXPECT_EQ(defaut, QStringLiteral("Grenier"));
        }
        // The next case starts again from the fixture's profiles (the removal comes last).
        if (suite != Suite::Supprimer) {
            ASSERT_TRUE(MPref2::PreferencesRenameProfil(QStringLiteral("Grenier"), QStringLiteral("Maison")));
            MPref2::PreferencesSetGlobalValue(QStringLiteral("profil_defaut"), QStringLiteral("Maison"));
        }
        erreurs_.clear();
    }
}

// A name typed in place that the profile cannot take: "already used" only for another profile's name
// (letter case aside, as the store tells profiles apart); any other refusal says what is wrong with it.
// The row and the profile keep their name.
TEST_F(PageProfils, RenommerEnUnNomRefuseDitPourquoi) {
    struct Cas {
        const char* tape;
        const char* titre;
        const char* detail;
    };
    const Cas cas[] = {
        {"a/b", "This profile name is not allowed",
         "The profile name 'a/b' holds the character '/', which a profile name cannot hold."},
        {"Salon: haut", "This profile name is not allowed",
         "The profile name 'Salon: haut' holds the character ':', which a profile name cannot hold."},
        {"   ", "This profile name is not allowed", "Profile name cannot be empty"},
        {"..", "This profile name is not allowed", "'..' cannot be the name of a profile."},
        {"Bureau", "The name of this profile is already used",
         "The profile name 'Bureau' is already used.\nPlease choose another name."},
        {"BUREAU", "The name of this profile is already used",
         "The profile name 'BUREAU' is already used.\nPlease choose another name."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        erreurs_.clear();
        auto w = ouvrir();
        w->show();
        QTableWidget* liste = w->LBProfils();
        cliquer(*w, QStringLiteral("Maison"));
        const QTableWidgetItem* ligne =
            liste->findItems(QStringLiteral("Maison"), Qt::MatchFixedString | Qt::MatchCaseSensitive).first();
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(ligne).center());
        auto* editeur = liste->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editeur);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromUtf8(c.tape));
        QTest::keyClick(editeur, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(erreurs_.join(u'\n').toStdString(), std::string(c.titre) + '|' + c.detail);
        EXPECT_EQ(lignes(*w).join(u'|').toStdString(), "PROFILES|Bureau|Maison");
        EXPECT_EQ(w->dernierProfil, QStringLiteral("Maison"));
        EXPECT_EQ(MPref2::PreferencesGetProfilList().join(u'|').toStdString(), "Bureau|Maison");
    }
}

// The file of a removed internal profile goes at OK only; Cancel finds it in place.
TEST_F(PageProfils, SuppressionDUnProfil) {
    const QString maison = valeur("database/filename", QStringLiteral("Maison"));
    const QString externe = dossier_.filePath(QStringLiteral("externe.data"));
    QFile::copy(maison, externe);
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/emplacement"), QStringLiteral("Externe"),
                                      QStringLiteral("Bureau"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/filename"), externe, QStringLiteral("Bureau"));
    ASSERT_EQ(MPref2::PreferencesCreateProfil(QStringLiteral("Serveur"), QStringLiteral("MySQL")),
              ProfileManager::Creation::Created);
    ecrireFichiers();

    struct Cas {
        const char* profil;
        bool ok;            // OK, else Cancel
        bool avertissement; // the warning of an internal database
        QString fichier;
        bool fichierParti;
    };
    const Cas cas[] = {
        {"Maison", false, true, maison, false},
        {"Bureau", true, false, externe, false},
        {"Maison", true, true, maison, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.profil);
        avertissements_.clear();
        corbeille_.clear();
        auto w = ouvrir();
        selectionner(*w, QString::fromLatin1(c.profil));
        w->PBRemoveProfile()->click();
        EXPECT_EQ(avertissements_, QList<bool>{c.avertissement});
        EXPECT_FALSE(lignes(*w).contains(QString::fromLatin1(c.profil)));
        EXPECT_EQ(w->LBProfils()->currentRow(), 1);
        EXPECT_EQ(w->dernierProfil, w->LBProfils()->item(1, 0)->text());
        EXPECT_TRUE(QFileInfo::exists(c.fichier)); // nothing goes before OK
        (c.ok ? w->PBOK() : w->PBAnnuler())->click();
        EXPECT_EQ(MPref2::PreferencesProfilExists(QString::fromLatin1(c.profil)), !c.ok);
        EXPECT_EQ(QFileInfo::exists(c.fichier), !c.fichierParti);
        EXPECT_EQ(corbeille_.size(), c.fichierParti ? 1 : 0);
    }

    // "Don't remove" changes nothing; the last profile cannot be removed.
    auto w = ouvrir();
    confirmer_ = false;
    w->PBRemoveProfile()->click();
    EXPECT_EQ(lignes(*w), (QStringList{"PROFILES", "Serveur"}));
    EXPECT_FALSE(w->PBRemoveProfile()->isEnabled());
}

// A removed profile's file that another profile opened meanwhile stays at OK: that profile uses it now.
TEST_F(PageProfils, LaBaseDUnProfilSupprimeQuUnAutreOuvreResteALOK) {
    const QString maison = valeur("database/filename", QStringLiteral("Maison"));
    const QString externe = dossier_.filePath(QStringLiteral("externe.data"));
    ASSERT_TRUE(QFile::copy(maison, externe));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/emplacement"), QStringLiteral("Externe"),
                                      QStringLiteral("Bureau"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/filename"), externe, QStringLiteral("Bureau"));
    ecrireFichiers();

    auto w = ouvrir();
    w->show();
    cliquer(*w, QStringLiteral("Maison"));
    QTest::mouseClick(w->PBRemoveProfile(), Qt::LeftButton);
    ASSERT_EQ(lignes(*w), (QStringList{"PROFILES", "Bureau"}));
    ASSERT_EQ(w->dernierProfil, QStringLiteral("Bureau"));
    cliquerOnglet(*w, 0);
    ASSERT_EQ(Commun::TexteSansMarque(w->PBRestaurerBase()->text()), QStringLiteral("Open a database"));
    fichierChoisi_ = maison;
    QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
    EXPECT_EQ(w->EFCheminBase()->Text(), QDir::toNativeSeparators(maison));
    QTest::mouseClick(w->PBOK(), Qt::LeftButton);

    EXPECT_TRUE(QFileInfo::exists(maison));
    EXPECT_TRUE(corbeille_.isEmpty()) << corbeille_.join(u'\n').toStdString();
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_FALSE(MPref2::PreferencesProfilExists(QStringLiteral("Maison")));
    EXPECT_EQ(valeur("database/filename", QStringLiteral("Bureau")), maison);
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
}

// "Open a database" cancelled: the external profile keeps its file, in the window and at OK.
TEST_F(PageProfils, OuvrirUneBaseAnnuleGardeLeFichier) {
    const QString externe = dossier_.filePath(QStringLiteral("externe.data"));
    ASSERT_TRUE(QFile::copy(valeur("database/filename", QStringLiteral("Maison")), externe));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/emplacement"), QStringLiteral("Externe"),
                                      QStringLiteral("Bureau"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/filename"), externe, QStringLiteral("Bureau"));
    ecrireFichiers();

    auto w = ouvrir();
    w->show();
    cliquer(*w, QStringLiteral("Bureau"));
    cliquerOnglet(*w, 0);
    ASSERT_EQ(Commun::TexteSansMarque(w->PBRestaurerBase()->text()), QStringLiteral("Open a database"));
    fichierChoisi_.clear();
    QTest::mouseClick(w->PBRestaurerBase(), Qt::LeftButton);
    EXPECT_EQ(w->EFCheminBase()->Text(), QDir::toNativeSeparators(externe));
    EXPECT_TRUE(w->PBVoirLeDossier()->isEnabled());
    QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_EQ(valeur("database/filename", QStringLiteral("Bureau")), externe);
}

// Each profile's last backup shows in that profile's own format of dates, whichever profile is active.
TEST_F(PageProfils, LaDerniereSauvegardeDUnProfilEstDansSonFormat) {
    const QString bureau = QStringLiteral("Bureau");
    MPref2::PreferencesSetProfilValue("preferences_generales/format_dates", QStringLiteral("MM/JJ/AAAA"),
                                      bureau);
    MPref2::PreferencesSetProfilValue("database/lastbackup", QStringLiteral("2024-03-05 14:07:09"), bureau);
    MPref2::PreferencesSetProfilValue("preferences_generales/format_dates", QStringLiteral("JJ/MM/AAAA"),
                                      QStringLiteral("Maison"));
    ASSERT_TRUE(MPref2::PreferencesWrite());
    auto w = ouvrir();
    ASSERT_TRUE(testsupport::MontrerActive(*w));
    cliquer(*w, bureau);
    EXPECT_EQ(w->STSauvegardeDateProfil()->text(), QStringLiteral("03/05/2024 14:07:09"));
}

TEST_F(PageProfils, BoutonsDeLOngletBase) {
    auto w = ouvrir();
    // Internal database: no path buttons, Restore.
    EXPECT_FALSE(w->PBVoirLeDossier()->isVisibleTo(w.get()));
    EXPECT_EQ(Commun::TexteSansMarque(w->PBRestaurerBase()->text()), QStringLiteral("Restore"));
    EXPECT_EQ(w->STEmplacement()->text(), QStringLiteral("Internal"));

    w->PBVerifierChemin_Action();
    EXPECT_EQ(w->STVerifierChemin()->text(), QStringLiteral("The file path is correct"));
    w->EFCheminBase()->setText(dossier_.filePath(QStringLiteral("absent.data")));
    w->PBVerifierChemin_Action();
    EXPECT_EQ(w->STVerifierChemin()->text(), QStringLiteral("The file was not found"));
    w->PBVoirLeDossier_Action();
    EXPECT_EQ(adresses_, QStringList{QUrl::fromLocalFile(dossier_.path()).toString()});

    // Backup: a cancelled folder choice is told; a good one sets the date.
    const QString derniere =
        MPref2::PreferencesGetGlobalValue(QStringLiteral("derniere_sauvegarde")).toString();
    w->EFCheminBase()->setText(valeur("database/filename", QStringLiteral("Maison")));
    w->PBSauvegarderBase_Action();
    EXPECT_EQ(alertes_.last(), QStringLiteral("WARNING : The backup could not be performed"));
    dossierChoisi_ = dossier_.path();
    w->PBSauvegarderBase_Action();
    EXPECT_TRUE(alertes_.last().startsWith(QStringLiteral("The database was backuped in backup_Maison_")));
    EXPECT_FALSE(valeur("database/lastbackup", QStringLiteral("Maison")).isEmpty());
    EXPECT_NE(w->STSauvegardeDateProfil()->text(), QStringLiteral("Never"));
    // The General page shows the program's last backup, which stays: "Bureau" was never backed up.
    EXPECT_EQ(w->STSauvegardeDate()->text(), QStringLiteral("Never"));

    // The publishing address: web addresses only.
    for (const char* adresse : {"https://films.example.org", "file:///etc/passwd"}) {
        w->STPubURLSite()->setText(QString::fromLatin1(adresse));
        w->STPubURLSite_Clic();
    }
    EXPECT_EQ(adresses_.last(), QStringLiteral("https://films.example.org"));
    EXPECT_TRUE(alertes_.last().contains(QStringLiteral("file:///etc/passwd")));

    // The program's last backup, which the reminder reads, stays: "Bureau" was never backed up.
    w->PBOK()->click();
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("derniere_sauvegarde")).toString(), derniere);
}

// A backup made from the window stays the last backup whichever button closes it: Cancel takes back what
// the window changed, never the backup that was made. The file holds it too, for the next start.
TEST_F(PageProfils, UneSauvegardeFaiteResteApresAnnuler) {
    // The program's last backup is the last time every profile was backed up: "Bureau"'s, the older.
    const QString bureau = QStringLiteral("2021-05-06 07:08:09");
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/lastbackup"), bureau,
                                      QStringLiteral("Bureau"));
    MPref2::PreferencesSetGlobalValue(QStringLiteral("derniere_sauvegarde"),
                                      QStringLiteral("2020-01-01 00:00:00"));
    ecrireFichiers();
    const QString hote = valeur("database/host", QStringLiteral("Maison"));
    auto w = ouvrir();
    w->show();
    dossierChoisi_ = dossier_.path();
    w->EFCheminBase()->setText(valeur("database/filename", QStringLiteral("Maison")));
    QTest::mouseClick(w->PBSauvegarderBase(), Qt::LeftButton);
    ASSERT_TRUE(alertes_.last().startsWith(QStringLiteral("The database was backuped in backup_Maison_")));
    const QString faite = valeur("database/lastbackup", QStringLiteral("Maison"));
    ASSERT_NE(faite, QStringLiteral("0000-00-00 00:00:00"));
    EXPECT_TRUE(w->STSauvegardeDate()->text().contains(QStringLiteral("2021")))
        << "the General page shows it";
    MPref2::PreferencesSetProfilValue(QStringLiteral("database/host"), QStringLiteral("changed"),
                                      QStringLiteral("Maison"));
    w->PBAnnuler()->click();
    for (const bool relu : {false, true}) {
        SCOPED_TRACE(relu ? "read again from the file" : "in memory");
        if (relu)
            ASSERT_TRUE(MPref2::PreferencesRead());
        EXPECT_EQ(valeur("database/lastbackup", QStringLiteral("Maison")), faite);
        EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("derniere_sauvegarde")).toString(),
                  bureau);
        EXPECT_EQ(valeur("database/host", QStringLiteral("Maison")), hote);
    }

    // A profile made in the window, which Cancel takes away, takes its backup with it: the program's last
    // backup stays the one made before.
    const QString avant = QStringLiteral("2020-01-02 03:04:05");
    MPref2::PreferencesSetGlobalValue(QStringLiteral("derniere_sauvegarde"), avant);
    ecrireFichiers();
    auto w2 = ouvrir();
    w2->show();
    nomNouveau_ = QStringLiteral("Cave");
    typeNouveau_ = QStringLiteral("LocalSQL");
    w2->PBAddProfile()->click();
    ASSERT_EQ(w2->dernierProfil, QStringLiteral("Cave"));
    w2->EFCheminBase()->setText(valeur("database/filename", QStringLiteral("Cave")));
    QTest::mouseClick(w2->PBSauvegarderBase(), Qt::LeftButton);
    ASSERT_TRUE(alertes_.last().startsWith(QStringLiteral("The database was backuped in backup_Cave_")));
    w2->PBAnnuler()->click();
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_EQ(MPref2::PreferencesGetGlobalValue(QStringLiteral("derniere_sauvegarde")).toString(), avant);
    EXPECT_FALSE(MPref2::PreferencesProfilExists(QStringLiteral("Cave")));
}

// A login typed in the publishing address is never shown on the page, and OK stores the address as it was.
TEST_F(PageProfils, LAdresseDePublicationNeMontreNiUtilisateurNiMotDePasse) {
    const QString adresse = QStringLiteral("https://bob:secret@films.example.org/site");
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/url_site_publication"), adresse,
                                      QStringLiteral("Maison"));
    ecrireFichiers();
    auto w = ouvrir();
    w->show();
    cliquer(*w, QStringLiteral("Maison"));
    EXPECT_EQ(w->STPubURLSite()->text(), QStringLiteral("https://films.example.org/site"));
    QTest::mouseClick(w->STPubURLSite(), Qt::LeftButton);
    EXPECT_EQ(adresses_, QStringList{QStringLiteral("https://films.example.org/site")});
    QTest::mouseClick(w->PBOK(), Qt::LeftButton);
    ASSERT_TRUE(MPref2::PreferencesRead());
    EXPECT_EQ(valeur("publication/url_site_publication", QStringLiteral("Maison")), adresse);
}

TEST_F(PageProfils, MenusDeLOngletDefautEtPublication) {
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/TMDB_Activer"), true);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/TMDB_EN"), true);
    MPref2::PreferencesSetGlobalValue(QStringLiteral("scripts_internet/DVDfr"), false);
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/site_recherche_v2"), QString(),
                                      QStringLiteral("Maison"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("preferences_generales/reduire_affiches_taille_max"),
                                      500, QStringLiteral("Maison"));
    ecrireFichiers();
    auto w = ouvrir();
    EXPECT_EQ(w->PBSiteRecherche()->text(), QStringLiteral("TMDb [EN]"));
    QMenu sites;
    w->ConstruireMenuSiteRecherche(&sites);
    QAction* tmdb = nullptr;
    for (QAction* a : sites.actions()) {
        if (SourcesRecherche::Champ(a->data().toString(), 3) == u"#TMDB_EN")
            tmdb = a;
    }
    ASSERT_TRUE(tmdb);
    w->ChoisirSiteRecherche(tmdb);
    EXPECT_EQ(valeur("preferences_generales/site_recherche_v2", QStringLiteral("Maison")),
              QStringLiteral("#TMDB_EN"));
    // A script's name shows on the button as typed, its "&" included.
    QAction script;
    script.setData(QStringLiteral("France&&&Films &amp; Séries&&&Et.XML&&&fr"));
    w->ChoisirSiteRecherche(&script);
    EXPECT_EQ(Commun::TexteSansMarque(w->PBSiteRecherche()->text()), QStringLiteral("Films & Séries [FR]"));

    EXPECT_EQ(w->PBTailleMaxAffiches()->text(), QStringLiteral("Reduce width to 500 pixels"));
    QMenu tailles;
    w->ConstruireMenuTailleAffiches(&tailles);
    int coches = 0;
    for (QAction* a : tailles.actions())
        coches += a->isChecked();
    EXPECT_EQ(coches, 0);
    w->ChoisirTailleAffiches(tailles.actions().at(1));
    EXPECT_EQ(w->ReductionAffiche, 0);
    EXPECT_EQ(w->PBTailleMaxAffiches()->text(), QStringLiteral("Ask me what to do"));

    w->ListeThemes = QStringList{QString::fromUtf8("Défaut"), QStringLiteral("Bleu")};
    QMenu themes;
    w->ConstruireMenuThemesSite(&themes);
    ASSERT_EQ(themes.actions().size(), 4);
    w->ChoisirThemeSite(themes.actions().at(2));
    EXPECT_EQ(w->PBPubThemesSite()->text(), QString::fromUtf8("Défaut"));
    w->ChoisirThemeSite(themes.actions().at(0));
    EXPECT_EQ(w->PBPubThemesSite()->text(), QStringLiteral("Default"));
    w->PBOK()->click();
    EXPECT_EQ(valeur("preferences_generales/reduire_affiches_taille_max", QStringLiteral("Maison")),
              QStringLiteral("0"));
}

TEST(DialogueNouveauProfil, NomsEtGenreDeBase) {
    QStringList alertes;
    QString dossier;
    wProfil::Services s;
    s.alerte = [&alertes](QWidget*, const QString& m) { alertes << m; };
    s.choisirDossier = [&dossier](QWidget*) { return dossier; };
    struct Cas {
        QString nom;
        bool accepte;
    };
    // Names are trimmed before the checks: a blank name is an empty one.
    const Cas cas[] = {{QString(), false},
                       {QStringLiteral("-"), false},
                       {QStringLiteral("a/b"), false},
                       {QStringLiteral("a:b"), false},
                       {QStringLiteral("-x"), true},
                       {QStringLiteral("  "), false},
                       {QStringLiteral("  Films "), true}};
    for (const Cas& c : cas) {
        wProfil d(nullptr, s);
        d.EFNomModele->setText(c.nom);
        alertes.clear();
        d.PBEnregistrer_Action();
        EXPECT_EQ(d.theResult, c.accepte ? c.nom.trimmed() : QString()) << c.nom.toStdString();
        EXPECT_EQ(alertes.isEmpty(), c.accepte) << c.nom.toStdString();
    }

    // The dialog names what it does, in the interface's language.
    const struct {
        const char* langue;
        const char* titre;
        const char* vide;
    } langues[] = {{"en", "Add a profile", "Profile name cannot be empty"},
                   {"fr", "Ajouter un profil", "Le nom du profil ne peut pas être vide"}};
    for (const auto& l : langues) {
        testsupport::ForcedLanguage langue(QString::fromLatin1(l.langue));
        wProfil d(nullptr, s);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(l.titre));
        alertes.clear();
        QTest::mouseClick(d.PBEnregistrer, Qt::LeftButton);
        EXPECT_EQ(alertes, QStringList{QString::fromUtf8(l.vide)});
    }

    wProfil d(nullptr, s);
    // A cancelled chooser leaves the box unticked; MySQL unticks and disables it.
    d.CBBaseExterne->setChecked(true);
    EXPECT_FALSE(d.CBBaseExterne->isChecked());
    EXPECT_TRUE(d.thePath.isEmpty());
    dossier = QStringLiteral("/partage");
    d.CBBaseExterne->setChecked(true);
    EXPECT_EQ(d.thePath, dossier);
    d.RBMySQL->click();
    EXPECT_FALSE(d.CBBaseExterne->isChecked());
    EXPECT_FALSE(d.CBBaseExterne->isEnabled());
    EXPECT_TRUE(d.thePath.isEmpty());
    d.RBLocalSQL->click();
    EXPECT_TRUE(d.CBBaseExterne->isEnabled());
    d.RBMySQL->click();
    d.PBAnnuler_Action();
    EXPECT_TRUE(d.theResult.isEmpty());
    EXPECT_EQ(d.theFormat, QStringLiteral("MySQL"));
}
