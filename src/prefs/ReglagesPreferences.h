#pragma once

#include "prefs/ReglagesProfil.h"

// The windows' preferences over the program's preferences store and list settings file.
class ReglagesPreferences : public ReglagesProfil {
public:
    QVariant ValeurGlobale(const QString& cle) const override;
    void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) override;
    bool Ecrire() override;
    bool ModeLocal() const override;
    QStringList Profils() const override;
    QString ProfilActif() const override;
    QVariant ValeurProfil(const QString& cle, const QString& profil) const override;
    void DefinirValeurProfil(const QString& cle, const QVariant& valeur, const QString& profil) override;
    bool MemeBase(const QString& a, const QString& b) const override;
    QString Table(const QString& nom) const override;
    QString DossierTemporaire() const override;
    QString DossierRecherches() const override;
    QVariant ValeurListe(const QString& cle) const override;
    void DefinirValeurListe(const QString& cle, const QVariant& valeur) override;
    QStringList ReglagesListe() const override;
    QString ReglageListeDefaut() const override;
    void DefinirReglageListeDefaut(const QString& nom) override;
    void EcrireListe() override;
};

// The program's preferences, for a window built without the host's settings (tests that build a
// window alone).
ReglagesProfil& ReglagesProgramme();
inline ReglagesProfil& ReglagesOuProgramme(ReglagesProfil* reglages) {
    return reglages ? *reglages : ReglagesProgramme();
}
