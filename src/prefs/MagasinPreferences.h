/*
 * Declares the MagasinProfils that works on the process-wide preferences and list settings, with a
 * fallback for callers that were given none. The class has no fields, so two instances act on the
 * same state. Code holding a pointer that may be null passes it through MagasinOuProgramme and
 * then works with a reference.
 */
#pragma once

#include "prefs/MagasinProfils.h"

// The profiles over the program's preferences store and list settings file.
class MagasinPreferences : public MagasinProfils {
public:
    bool Lire() override;
    bool Ecrire() override;
    QString PourquoiIllisible() const override;
    QVariant ValeurGlobale(const QString& cle) const override;
    void DefinirValeurGlobale(const QString& cle, const QVariant& valeur) override;
    // profil has no default here, unlike in MagasinProfils. C++ takes default arguments from the
    // static type, so ValeurProfil(cle) compiles through a MagasinProfils reference but not
    // through a MagasinPreferences one.
    QVariant ValeurProfil(const QString& cle, const QString& profil) const override;
    void DefinirValeurProfil(const QString& cle, const QVariant& valeur, const QString& profil) override;
    QStringList Profils() const override;
    bool ProfilExiste(const QString& nom) const override;
    ProfileManager::Creation CreerProfil(const QString& nom, const QString& type, const QString& dossier,
                                         QString* erreur) override;
    QString DupliquerProfil(const QString& source) override;
    bool RenommerProfil(const QString& ancien, const QString& nouveau) override;
    void SupprimerProfil(const QString& nom) override;
    bool BaseInterne(const QString& nom) const override;
    QString FichierBaseInterne(const QString& nom) const override;
    QString DossierPreferences() const override;
    QString DossierCache() const override;
    QString DossierScripts() const override;
    QString DossierJaquettes() const override;
    QString DossierThemes() const override;
    CredentialStore& Secrets() override;
    PreferencesStore Copie() const override;
    void Restaurer(const PreferencesStore& copie) override;
    ListSettingsStore CopieListes() const override;
    void RestaurerListes(const ListSettingsStore& copie) override;
    bool EcrireListes() override;
    void DefinirAssistant(bool termine, bool ajouterFilm) override;
};

// The program's profiles, for a window built without the host's (tests that build a window alone).
MagasinProfils& MagasinProgramme();
// Null gives the shared program instance; otherwise the caller's own object comes back, which must
// outlive the reference.
inline MagasinProfils& MagasinOuProgramme(MagasinProfils* magasin) {
    return magasin ? *magasin : MagasinProgramme();
}
