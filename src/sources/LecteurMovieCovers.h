#pragma once

#include "internet/LecteurSource.h"

// The MovieCovers source: its title index (one film a line, searched by keywords) and its Latin-1
// film sheets (one value a line). The detail request sends DecodeIDMC of the chosen title.
class LecteurMovieCovers : public LecteurSource {
public:
    // The whole index: every line that holds all the keywords of `contexte.motsCles`.
    ResultatListe LireListe(const QByteArray& reponse, const ContexteLecture& contexte) override;
    // A film sheet; the cover is that of `contexte.cleDetail` on `contexte.baseMovieCovers`.
    ResultatDetail LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                              mrtDBRecord& tempRecord) override;
    QString CleDetail(const TitreTrouve& ligne) const override { return DecodeIDMC(ligne.titre); }
    // An index that cannot be read is told without a code; a sheet that cannot be read is read as an
    // empty one.
    std::optional<ErreurLecture> ErreurFichier(bool detail, int code) const override;

    // The film's identifier for a title of the index: a short final group ("(LES)", "(L')") goes
    // back in front of the title; anything else comes back unchanged.
    static QString DecodeIDMC(const QString& cellule);
    // The keywords that count: pieces of two characters or more, accents removed.
    static QStringList MotsCles(const QString& texte);
    // The running time of a sheet: hours "H" minutes; a number alone is minutes.
    static int Duree(const QString& ligne);
    // The cover's address for an identifier; empty when there is no identifier or the base is no web
    // address.
    static QString AdresseCouverture(const QString& base, const QString& idmc);
    // Each word's first letter in upper case, its other letters in lower case.
    static QString CasseTitre(const QString& texte);
};
