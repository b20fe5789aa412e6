#pragma once

#include "internet/LecteurSource.h"

// The TMDb source: the JSON replies of "search/movie" and of one movie with its images, casts and
// trailers appended. Pictures come from the picture service's base address in the context.
class LecteurTMDb : public LecteurSource {
public:
    ResultatListe LireListe(const QByteArray& reponse, const ContexteLecture& contexte) override;
    ResultatDetail LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                              mrtDBRecord& tempRecord) override;

    // The trailer's watch page for a video identifier.
    static QString AdresseBandeAnnonce(const QString& source);
    // A picture's label part: the path before its first ".", without its first character.
    static QString NomImage(const QString& chemin);
};
