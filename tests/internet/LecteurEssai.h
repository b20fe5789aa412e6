#pragma once

#include "db/mrtDBRecord.h"
#include "internet/LecteurSource.h"

#include <memory>
#include <stdexcept>

// What the fake readers were given.
struct LecturesEssai {
    int listes = 0;
    int details = 0;
    QString site;
    QString cleDetail; // what the last detail request asked for, as the reader was told
};

// A reader of a plain format: list lines "id|title"; detail lines "Champ=valeur", "Affiche=url",
// "Decoche=Champ" (a row the reader unticks), "Affiches=url,url" (the pictures menu); a detail that
// starts with "ILLISIBLE" fails as a reader of a malformed reply does: its record emptied, an error.
class LecteurEssai : public LecteurSource {
public:
    explicit LecteurEssai(std::shared_ptr<LecturesEssai> lectures) : lectures_(std::move(lectures)) {}

    ResultatListe LireListe(const QByteArray& reponse, const ContexteLecture& c) override {
        ++lectures_->listes;
        lectures_->site = c.site;
        if (reponse.startsWith("THROW"))
            throw std::runtime_error("Unreadable page");
        ResultatListe r;
        if (reponse.startsWith("ERREUR")) {
            r.erreur = ErreurLecture{0, QStringLiteral("Error searching DVDfr :"),
                                     QString::fromUtf8(reponse.mid(7))};
            return r;
        }
        for (const QByteArray& ligne : reponse.split('\n')) {
            const QList<QByteArray> champs = ligne.split('|');
            if (champs.size() == 2)
                r.titres.append({QString::fromUtf8(champs[0]), QString::fromUtf8(champs[1])});
        }
        r.etat = QStringLiteral("%1 title(s) found").arg(r.titres.size());
        return r;
    }
    ResultatDetail LireDetail(const QByteArray& reponse, const ContexteLecture& c,
                              mrtDBRecord& film) override {
        ++lectures_->details;
        lectures_->site = c.site;
        lectures_->cleDetail = c.cleDetail;
        film.Clear();
        ResultatDetail r;
        if (reponse.startsWith("ILLISIBLE")) {
            r.erreur = ErreurLecture{0, QStringLiteral("Error"), QStringLiteral("Unreadable detail")};
            return r;
        }
        for (const QByteArray& ligne : reponse.split('\n')) {
            const qsizetype egal = ligne.indexOf('=');
            if (egal <= 0)
                continue;
            const QString champ = QString::fromUtf8(ligne.left(egal));
            const QString valeur = QString::fromUtf8(ligne.mid(egal + 1));
            if (champ == u"Affiche")
                r.urlAffiche = valeur;
            else if (champ == u"Decoche")
                r.champsDecoches << valeur;
            else if (champ == u"Affiches")
                r.urlsAffiches = r.typesAffiches = valeur.split(u',');
            else
                film.SetValue(champ, valeur);
        }
        r.lu = true;
        r.etat = QStringLiteral("End of analysis.");
        return r;
    }

    // MovieCovers-like rows without an id are asked for by their title.
    QString CleDetail(const TitreTrouve& ligne) const override {
        return ligne.id.isEmpty() ? ligne.titre : ligne.id;
    }

private:
    std::shared_ptr<LecturesEssai> lectures_;
};

inline FabriqueLecteurs FabriqueEssai(std::shared_ptr<LecturesEssai> lectures) {
    return [lectures](const QString&) -> std::unique_ptr<LecteurSource> {
        return std::make_unique<LecteurEssai>(lectures);
    };
}
