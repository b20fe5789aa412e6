#pragma once

#include "export/FilmExport.h"
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <string>
#include <utility>
#include <vector>

struct FilmExport;

class QIODevice;
class mrtDBRecord;
struct mrtDBBorrower;

// The films and loans XML files, written as they go over a device (no document held in memory, the
// text handed to the device in blocks): Commencer writes the declaration and opens the root, each
// Ecrire... adds one element under it, Terminer closes the root and hands over the rest. Both export windows
// write the same files; the legacy one names its film element "Film".
class EcrivainXML {
public:
    explicit EcrivainXML(QIODevice* sortie);

    void Commencer(const QString& racine);
    // One film element with its 37 children, in the files' order (each price before its date, each
    // link's type before its path). Prices are written "0.00" with a point, whatever the locale.
    void EcrireFilm(const mrtDBRecord& film, const QString& nomElement = QStringLiteral("film"));
    void EcrireFilm(const FilmExport& film, const QString& nomElement = QStringLiteral("film"));
    // One "Emprunt" element: ID, DateHeureMAJ, Emprunteur, DateEmprunt, DateRetour, IDFilm and, when
    // `avecTitre`, TitreVF.
    void EcrireEmprunt(qint64 idEmprunt, const mrtDBBorrower& emprunt, bool avecTitre, const QString& titre);
    void Terminer();
    // False once a write to the device failed.
    bool Ok() const { return ok_; }
    // Whether a text written since the last call held characters XML 1.0 cannot hold (control characters,
    // U+FFFE, U+FFFF, a lone surrogate), left out of the file.
    bool PrendreOmis() { return std::exchange(omis_, false); }

private:
    void element(QLatin1StringView nom, const QString& texte);
    void ouvrir(QLatin1StringView nom);
    void fermer(QLatin1StringView nom);
    void vider(qsizetype seuil);

    QIODevice* sortie_;
    // UTF-8, handed to the device in blocks.
    TamponOctets tampon_;
    QString racine_;
    bool ok_ = true;
    bool omis_ = false;
    // The film element's name and the tags around and between its children's values.
    QString elementFilm_;
    std::vector<std::string> balises_;
};

// An element holding `texte` (as TexteXML keeps it), its carriage returns written as references so
// that they read back as they were.
void EcrireElementXML(QXmlStreamWriter& xml, const QString& nom, const QString& texte);
