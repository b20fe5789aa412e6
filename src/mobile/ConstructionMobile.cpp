#include "mobile/ConstructionMobile.h"

#include "core/CommunImages.h"
#include "core/lsCommuns.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>

ConstructionMobile::ConstructionMobile() = default;
ConstructionMobile::~ConstructionMobile() = default;

ConstructionMobile::Demarrage ConstructionMobile::Demarrer(const ParametresConnexion& profil,
                                                           const QString& fichier,
                                                           const mrtDBSearch* recherche,
                                                           const QList<qint64>& selection) {
    tempDB = std::make_unique<mrtDatabase>();
    destDB = std::make_unique<mrtDatabase>();
    ids_.clear();
    indice_ = 0;
    illisibles_.clear();
    erreur_.reset();
    profil.Connecter(*tempDB);

    if (QFile::exists(fichier) && !QFile::remove(fichier)) {
        erreur_ = Erreur{-1, lsCommuns::kErreurSQL(), fichier};
        return Demarrage::Echec;
    }
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    if (code != 0) {
        erreur_ = Erreur{code, lsCommuns::kErreurSQL(), message};
        return Demarrage::Echec;
    }
    destDB->SetTempFolder(profil.dossierTemporaire);
    destDB->ConnectDatabase(QStringLiteral("LocalSQL"), fichier, {}, 0, {}, {}, {}, {});
    if (destDB->errorCode() != 0) {
        erreur_ = Erreur{destDB->errorCode(), lsCommuns::kErreurSQL(), destDB->errorMessage()};
        return Demarrage::Echec;
    }
    {
        // The file is made anew by every build and used only once it is whole: its writes need
        // not wait for the disk at each slice.
        QSqlQuery reglage(QSqlDatabase::database(destDB->ConnectionName(), false));
        reglage.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        reglage.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    }

    if (recherche) {
        if (!tempDB->SelectID(recherche)) {
            erreur_ = Erreur{tempDB->errorCode(), lsCommuns::kErreurSQL(), tempDB->errorMessage()};
            return Demarrage::Echec;
        }
        ids_ = tempDB->IDList();
    } else {
        ids_ = selection;
    }
    return ids_.isEmpty() ? Demarrage::AucunFilm : Demarrage::Pret;
}

ConstructionMobile::Avancement ConstructionMobile::Etape(const OptionsMobile& options, int budgetMs) {
    if (!destDB || erreur_)
        return Avancement::Echec;
    QElapsedTimer temps;
    temps.start();
    if (!destDB->BeginBatch()) {
        erreur_ = Erreur{destDB->errorCode(), lsCommuns::kErreurSQL(), destDB->errorMessage()};
        return Avancement::Echec;
    }
    // Reading inside a transaction too lets the source prepare its statements once per slice.
    const bool lectureGroupee = tempDB->BeginBatch();
    bool ecritureRatee = false;
    do {
        const QString id = QString::number(ids_.at(indice_));
        const std::shared_ptr<mrtDBRecord> lu = tempDB->ReadID(id, options.affiches);
        // A film that cannot be read is left out: the record still holds the previous film.
        if (tempDB->errorCode() != 0) {
            illisibles_ << id + QStringLiteral(" : ") + tempDB->errorMessage();
            ++indice_;
            continue;
        }
        // The reading connection's own record, which its next read clears, is changed and written.
        mrtDBRecord& film = *lu;
        AppliquerOptions(film, options);
        const mrtDBBorrowerList prets = tempDB->ReadAllBorrowID(id);
        if (tempDB->errorCode() != 0) {
            illisibles_ << id + QStringLiteral(" : ") + tempDB->errorMessage();
            ++indice_;
            continue;
        }
        destDB->AddRecord(film, &prets);
        if (destDB->errorCode() != 0) {
            erreur_ = Erreur{destDB->errorCode(), lsCommuns::kErreurSQL(),
                             lsCommuns::kMessageSQL() + QStringLiteral(" : \r") + destDB->errorMessage()};
            ecritureRatee = true;
            break;
        }
        ++indice_;
    } while (indice_ < ids_.size() && temps.elapsed() < budgetMs);
    if (lectureGroupee)
        tempDB->EndBatch();

    if (!destDB->EndBatch() && !ecritureRatee && !erreur_) {
        erreur_ = Erreur{destDB->errorCode(), lsCommuns::kErreurSQL(),
                         lsCommuns::kMessageSQL() + QStringLiteral(" : \r") + destDB->errorMessage()};
    }
    if (erreur_)
        return Avancement::Echec;
    if (indice_ < ids_.size())
        return Avancement::Continue;
    // The last film is written: the mobile file is closed.
    destDB.reset();
    return Avancement::Termine;
}

void ConstructionMobile::AppliquerOptions(mrtDBRecord& film, const OptionsMobile& options) {
    if (options.affiches && options.reduire && options.largeur > 0) {
        QImage affiche = film.GetValue(QStringLiteral("Affiche")).value<QImage>();
        // Only a wider poster is reduced; none is enlarged, and the height is not limited.
        if (!affiche.isNull() && affiche.width() > options.largeur) {
            const QImage reduite = Commun::ModifierEchelleImage(affiche, options.largeur, 0);
            film.SetValue(QStringLiteral("Affiche"), reduite.isNull() ? QVariant() : QVariant(reduite));
        }
    }
    if (options.articles)
        film.SetValue(QStringLiteral("TitreVF"), film.GetDisplayValue(QStringLiteral("TitreVF"), true,
                                                                      options.modeArticles == 1 ? 1 : 2));
    if (options.supprimerXBMC)
        film.SetValue(QStringLiteral("Commentaires"),
                      SupprimerBlocsXBMC(film.GetValue(QStringLiteral("Commentaires")).toString()));
}

namespace {
QString supprimerBloc(const QString& texte, const QString& ouvre, const QString& ferme) {
    const qsizetype debut = texte.indexOf(ouvre, 0, Qt::CaseInsensitive);
    if (debut < 0)
        return texte;
    const qsizetype fin = texte.indexOf(ferme, debut, Qt::CaseInsensitive);
    if (fin < 0)
        return texte;
    // The character after the closing marker goes with the block.
    return texte.left(debut) + texte.mid(fin + ferme.size() + 1);
}
} // namespace

QString ConstructionMobile::SupprimerBlocsXBMC(const QString& commentaires) {
    const QString sansAffiches =
        supprimerBloc(commentaires, QStringLiteral("[XBMC-POSTERS]"), QStringLiteral("[/XBMC-POSTERS]"));
    return supprimerBloc(sansAffiches, QStringLiteral("[XBMC-FANARTS]"), QStringLiteral("[/XBMC-FANARTS]"));
}
