/*
 * Records the calls made on a preferences store while the real work still takes place. Each
 * override adds one text to a shared list, then passes the same arguments to the base class and
 * gives back its result. The text is noted before the base call, so an operation that fails is
 * listed as well, and the list follows the order in which calls began.
 */
#pragma once

#include "prefs/MagasinPreferences.h"

#include <QRegularExpression>
#include <QStringList>

// The program's profiles, noting each change made through them ("CreerProfil Salon", "Ecrire"...).
class MagasinTrace : public MagasinPreferences {
public:
    // Nothing here empties the list: a test that looks at one step alone clears it first.
    QStringList operations;

    bool Lire() override {
        operations << QStringLiteral("Lire");
        return MagasinPreferences::Lire();
    }
    bool Ecrire() override {
        operations << QStringLiteral("Ecrire");
        return MagasinPreferences::Ecrire();
    }
    void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) override {
        operations << QStringLiteral("DefinirValeurGlobale ") + cle;
        MagasinPreferences::DefinirValeurGlobale(cle, valeur);
    }
    void DefinirValeurProfil(const QString& cle, const QVariant& valeur, const QString& profil) override {
        // Neither value nor profile is noted, so the same key written in two profiles gives two
        // equal texts.
        operations << QStringLiteral("DefinirValeurProfil ") + cle;
        MagasinPreferences::DefinirValeurProfil(cle, valeur, profil);
    }
    ProfileManager::Creation CreerProfil(const QString& nom, const QString& type, const QString& dossier,
                                         QString* erreur) override {
        operations << QStringLiteral("CreerProfil ") + nom;
        return MagasinPreferences::CreerProfil(nom, type, dossier, erreur);
    }
    QString DupliquerProfil(const QString& source) override {
        operations << QStringLiteral("DupliquerProfil ") + source;
        return MagasinPreferences::DupliquerProfil(source);
    }
    bool RenommerProfil(const QString& ancien, const QString& nouveau) override {
        operations << QStringLiteral("RenommerProfil ") + ancien + u'>' + nouveau;
        return MagasinPreferences::RenommerProfil(ancien, nouveau);
    }
    void SupprimerProfil(const QString& nom) override {
        operations << QStringLiteral("SupprimerProfil ") + nom;
        MagasinPreferences::SupprimerProfil(nom);
    }
    void Restaurer(const PreferencesStore& copie) override {
        operations << QStringLiteral("Restaurer");
        MagasinPreferences::Restaurer(copie);
    }
    void RestaurerListes(const ListSettingsStore& copie) override {
        operations << QStringLiteral("RestaurerListes");
        MagasinPreferences::RestaurerListes(copie);
    }
    bool EcrireListes() override {
        operations << QStringLiteral("EcrireListes");
        return MagasinPreferences::EcrireListes();
    }
    void DefinirAssistant(bool termine, bool ajouterFilm) override {
        // The flags come out as digits: true and false give "DefinirAssistant 1 0".
        operations << QStringLiteral("DefinirAssistant %1 %2").arg(termine).arg(ajouterFilm);
        MagasinPreferences::DefinirAssistant(termine, ajouterFilm);
    }
    // The operations whose text starts with `debut`.
    QStringList Debutant(const QString& debut) const {
        // Escaping makes `debut` plain text, and the ^ holds it to the start. It is a prefix, not
        // a whole name: "Ecrire" also finds "EcrireListes".
        return operations.filter(QRegularExpression(u'^' + QRegularExpression::escape(debut)));
    }
};
