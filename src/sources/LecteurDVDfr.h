#pragma once

#include "internet/LecteurSource.h"
#include "sources/LectureCommune.h"

class QDomNode;

// The DVDfr source: the XML replies of its title search and of one disc's detail.
class LecteurDVDfr : public LecteurSource {
public:
    ResultatListe LireListe(const QByteArray& reponse, const ContexteLecture& contexte) override;
    ResultatDetail LireDetail(const QByteArray& reponse, const ContexteLecture& contexte,
                              mrtDBRecord& tempRecord) override;
    std::optional<ErreurLecture> ErreurFichier(bool detail, int code) const override;
};

// The sections of a detail document, each written into the found film as it is met.
namespace SectionsDVDfr {

// What lives for one reading besides the record.
struct Etat {
    QStringList codesErreur;
    QStringList messagesErreur;
    QString langueCourante;        // of the audio tracks, carried from one track and section to the next
    QString urlCouverture;         // the last cover address that may be requested
    QString couvertureRefusee;     // the last cover address that may not (a file, a script)
    bool echec = false;            // an error code without its message
    LectureCommune::Listes listes; // the list fields, written into the record at the end
};

void Erreur(const QDomNode& section, Etat& etat);
void Couverture(const QDomNode& section, Etat& etat);
void Titres(const QDomNode& section, mrtDBRecord& record);
void Edition(const QDomNode& section, mrtDBRecord& record);
void Synopsis(const QDomNode& section, mrtDBRecord& record);
void Stars(const QDomNode& section, Etat& etat);
void BandesAnnonces(const QDomNode& section, mrtDBRecord& record);
void ListeBonus(const QDomNode& section, Etat& etat);
void Soustitrage(const QDomNode& section, Etat& etat);
void AudioTracks(const QDomNode& section, Etat& etat);
void Annee(const QDomNode& section, mrtDBRecord& record);
void Duree(const QDomNode& section, mrtDBRecord& record);
void Categories(const QDomNode& section, Etat& etat);
void ListePays(const QDomNode& section, Etat& etat);

} // namespace SectionsDVDfr
