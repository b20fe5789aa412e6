#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text helpers shared by the web sources and the search scripts. They work on Unicode characters.
namespace TexteRecherche {

// Accented Latin letters (a fixed list of 75) replaced by plain letters of the same case; "ß" gives
// "Ss". Other characters, decomposed accents included, are left as they are.
QString RemoveAccents(const QString& texte);

// The HTML entities of a fixed list decoded, line feeds turned into carriage returns, form feeds,
// ">>" and "<<" removed; the steps run in a fixed order, ASCII letters matched in any case.
QString TransformeAccents(const QString& texte);

// A text encoding known by its internet (IANA) name.
class Encodage {
public:
    Encodage() = default;
    QString Nom() const { return nom_; }
    QString Decoder(const QByteArray& octets) const;
    bool operator==(const Encodage& autre) const { return nom_ == autre.nom_; }

private:
    friend Encodage LocateEncoding(const QString& nom);
    explicit Encodage(QString nom) : nom_(std::move(nom)) {}
    QString nom_ = QStringLiteral("UTF-8");
};

// The encodings the program can decode, by internet name, in a fixed order.
const QStringList& EncodagesConnus();

// The encoding whose internet name equals `nom` (letter case ignored, no alias, no trimming);
// UTF-8 for a name that none has.
Encodage LocateEncoding(const QString& nom);

} // namespace TexteRecherche
